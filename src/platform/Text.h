#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/SpriteRenderer.h"

namespace sugarloop {

// A label drawn inside the object's RectTransform. Sizes are canvas pixels.
class Text final : public Component {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };

    Text() = default;
    explicit Text(std::string text, int fontSize = 36) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    int fontSize = 36;
    bool bold = true;
    Color color;
    Color outlineColor{0, 0, 0, 1};
    // Width of the outline in canvas pixels; 0 draws none.
    int outlineWidth = 0;
    Horizontal horizontal = Horizontal::Center;
    Vertical vertical = Vertical::Middle;
    // Breaks lines at the rectangle's width; explicit line breaks always apply.
    bool wrap = false;
};

}  // namespace sugarloop
