/*
 * Maps between screen pixels and world units for a view centred on the camera's object. Both
 * conversions take their scale from PixelsPerUnit, which rests on HalfHeight, so they undo each
 * other in x and y.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

void Camera::Awake() {
    if (gameObject().tag.empty()) gameObject().tag = "MainCamera";
}

float Camera::HalfHeight() const {
    const World& w = world();
    const float aspect = static_cast<float>(w.screenHeight) / static_cast<float>(w.screenWidth);
    // The second term is the half height at which the width is exactly minimumWidth: width 10 on a
    // 1000 by 2000 screen has aspect 2 and needs 10.
    return std::max(orthographicSize, minimumWidth * aspect / 2);
}

float Camera::PixelsPerUnit() const { return static_cast<float>(world().screenHeight) / (2 * HalfHeight()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const World& w = world();
    const Vector3 eye = gameObject().Position();
    const float k = 1 / PixelsPerUnit();
    // Screen y grows downwards and world y upwards, hence the minus; z of the input is ignored.
    return {eye.x + (screen.x - w.screenWidth / 2.0f) * k, eye.y - (screen.y - w.screenHeight / 2.0f) * k, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const World& w = world();
    const Vector3 eye = gameObject().Position();
    const float k = PixelsPerUnit();
    return {w.screenWidth / 2.0f + (p.x - eye.x) * k, w.screenHeight / 2.0f - (p.y - eye.y) * k, 0};
}

}  // namespace sugarloop
