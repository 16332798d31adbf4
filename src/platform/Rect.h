#pragma once

#include "platform/Vector3.h"

namespace sugarloop {

// An axis-aligned rectangle in canvas pixels: origin at the top left, y grows downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vector3 Center() const { return {x + width / 2, y + height / 2, 0}; }
    // Edges on the left and top belong to the rectangle, those on the right and bottom do not.
    constexpr bool Contains(Vector3 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace sugarloop
