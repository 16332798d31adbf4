/*
 * Moves an object vertically with the pointer. A press on its own collider records where it was
 * held, each later frame with the button down places it from that record, and the release ends the
 * hold.
 */
#include "ui/Drag.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

// Keeps the x and depth of the press and takes only y from the pointer, negated and scaled: at
// sensitivity 0.5, a pointer y of 200 becomes -100. Callers must have checked the camera.
Vector3 Drag::PointerWorldPoint() const {
    const Camera* camera = world().MainCamera();
    const Vector3 pointer = world().input.mousePosition();
    return camera->ScreenToWorldPoint({screenPoint.x, -sensitivity * pointer.y, screenPoint.z});
}

void Drag::Update() {
    World& w = world();
    const Camera* camera = w.MainCamera();
    if (!camera) return;
    const Input& input = w.input;
    if (input.GetMouseButtonDown()) {
        const Collider2D* hit = w.OverlapPoint(camera->ScreenToWorldPoint(input.mousePosition()));
        if (hit && &hit->gameObject() == &gameObject()) {
            held = true;
            coasting = false;
            screenPoint = camera->WorldToScreenPoint(gameObject().Position());
            // Needs screenPoint from the line above. Keeping this distance stops the object from
            // jumping when first dragged.
            offset = gameObject().Position() - PointerWorldPoint();
        }
        return;
    }
    if (!held) return;
    if (input.GetMouseButton()) {
        const Vector3 before = gameObject().Position();
        Vector3 next = PointerWorldPoint() + offset;
        next.y = std::clamp(next.y, minDistance.y, maxDiatance.y);
        gameObject().SetPosition(next);
        velocity = (next - before) * inersiaVelocity;
    }
    if (input.GetMouseButtonUp()) {
        held = false;
        coasting = true;
    }
}

}  // namespace sugarloop
