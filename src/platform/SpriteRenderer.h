#pragma once

#include <string>

#include "platform/Component.h"

namespace sugarloop {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// Shows one picture (a sprite name such as "piece_3") at the object's transform.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() : Component(DataOnly{}) {}
    explicit SpriteRenderer(std::string sprite, int sortingOrder = 0)
        : Component(DataOnly{}), sprite(std::move(sprite)), sortingOrder(sortingOrder) {}

    // Drawn over everything else, canvases included.
    static constexpr int uiLayer = 100;

    std::string sprite;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Color color;
    // Size in world units of the picture at scale 1.
    float width = 1;
    float height = 1;
};

}  // namespace sugarloop
