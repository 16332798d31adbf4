#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

// A handle dragged up and down by the pointer, pressed on its collider. It moves against the
// finger, as a camera dragged over a picture does, scaled by `sensitivity`, and stays within
// the vertical bounds.
class Drag : public Component {
public:
    float sensitivity = 0.5f;
    float inersiaVelocity = 0.5f;
    // Only the vertical parts bound the handle.
    Vector3 minDistance{0, -10, 0};
    Vector3 maxDiatance{0, 10, 0};

    // The last move times `inersiaVelocity`; recorded, not applied after the release.
    Vector3 velocity;
    bool coasting = false;

    void Update() override;

private:
    Vector3 PointerWorldPoint() const;

    bool held = false;
    Vector3 screenPoint;
    Vector3 offset;
};

}  // namespace sugarloop
