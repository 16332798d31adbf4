#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/SpriteRenderer.h"

namespace sugarloop {

// A picture stretched over the object's RectTransform (frame art that declares a nine-slice border
// keeps its corners and borders whatever the shape); without a sprite, a plain rectangle of the
// colour. A fill shows only part of it, as progress bars and timers do.
class Image final : public Component {
public:
    enum class Fill {
        None,
        // Left to right.
        Horizontal,
        // Clockwise from twelve o'clock.
        Radial,
    };

    Image() = default;
    explicit Image(std::string sprite) : sprite(std::move(sprite)) {}

    std::string sprite;
    Color color;
    Fill fill = Fill::None;
    // 0 shows nothing, 1 all of it.
    float fillAmount = 1;
    // Catches presses so that buttons under it do not get them (modal panels).
    bool raycastTarget = false;
};

}  // namespace sugarloop
