#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

// An axis-aligned box around the object, in world units before the object's scale.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(float width, float height) : width(width), height(height) {}

    float width = 1;
    float height = 1;
    Vector3 offset;

    bool OverlapPoint(Vector3 worldPoint) const;
};

}  // namespace sugarloop
