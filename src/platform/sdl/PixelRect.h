#pragma once

namespace sugarloop {

// A rectangle of whole window pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    constexpr bool Overlaps(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    // Empty when they do not overlap.
    PixelRect Intersection(const PixelRect& o) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& o) const;
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace sugarloop
