#include "ui/ScorePopup.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/World.h"

namespace sugarloop {

void ScorePopup::Start() {
    // Until now the transform held the world point the level gave.
    worldPoint = gameObject().Position();
    Place();
    if (auto* label = gameObject().GetComponent<Text>()) label->enabled = true;
}

void ScorePopup::Update() {
    age += world().clock.deltaTime;
    Place();
}

void ScorePopup::Place() {
    const Camera* camera = world().MainCamera();
    if (!camera) return;
    const float t = std::clamp(age / life, 0.0f, 1.0f);
    const Vector3 at = UICanvas::ScreenToCanvas(world(), camera->WorldToScreenPoint(worldPoint));
    gameObject().localPosition = {at.x, at.y - rise * t, 0};
    if (auto* label = gameObject().GetComponent<Text>()) label->color.a = 1 - t * t;
}

}  // namespace sugarloop
