/*
 * Pins a score label to a world point and moves it each frame. Register supplies the template;
 * Start takes the object's world position as the fixed worldPoint and reveals the label. Each
 * Update then ages the popup and calls Place, which projects that point onto the canvas afresh.
 */
#include "ui/ScorePopup.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/World.h"

namespace sugarloop {

void ScorePopup::Register(World& world) {
    world.resources.RegisterTemplate("Prefabs/PopupScore", [](World& w) -> GameObject& {
        GameObject& object = w.CreateObject("PopupScore");
        object.AddComponent<RectTransform>(Vector3{0, 0, 0}, 220, 90);
        // Drawn at 1/1.5 of this size; hidden until it stands over its point.
        auto& label = object.AddComponent<Text>("", 60);
        label.outlineWidth = 4;
        label.enabled = false;
        object.AddComponent<ScorePopup>();
        return object;
    });
}

void ScorePopup::Start() {
    // Until now the transform held the world point the level gave.
    worldPoint = gameObject().Position();
    // Placing comes before enabling, so the text does not appear at the raw world position.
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
    // Canvas y grows downwards, so subtracting lifts the label: halfway through its life it stands
    // 23 pixels above the point.
    gameObject().SetLocalPosition({at.x, at.y - rise * t, 0});
    // Squaring keeps the number readable early on: at half its life the alpha is still 0.75.
    if (auto* label = gameObject().GetComponent<Text>()) label->color.a = 1 - t * t;
}

}  // namespace sugarloop
