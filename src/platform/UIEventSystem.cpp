/*
 * Turns the mouse into presses on UI objects. On button down, Update maps the pointer to canvas
 * space, asks Raycast what lies there and keeps the Selectable in pressedTarget; button up or
 * CancelPress lets it go. pressTaken outlives the release and changes only at the next press.
 */
#include "platform/UIEventSystem.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/UICanvas.h"
#include "platform/World.h"

namespace sugarloop {

WorldLocal<UIEventSystem*> UIEventSystem::Current = nullptr;

void UIEventSystem::Awake() {
    if (!Current) Current = this;
}

UIEventSystem::~UIEventSystem() {
    if (Current == this) Current = nullptr;
}

GameObject* UIEventSystem::Raycast(Vector3 canvasPoint) const {
    const auto order = UICanvas::DrawOrder(world());
    // Walked from the end, so that what is drawn last is hit first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* object = *it;
        const auto* rect = object->GetComponent<RectTransform>();
        if (!rect || !rect->CanvasRect().Contains(canvasPoint)) continue;
        const auto* selectable = object->GetComponent<Selectable>();
        const auto* image = object->GetComponent<Image>();
        if ((selectable && selectable->enabled && selectable->interactable) ||
            (image && image->enabled && image->raycastTarget)) {
            return object;
        }
    }
    return nullptr;
}

void UIEventSystem::CancelPress() {
    if (auto* target = pressedTarget.Get()) target->SetPressed(false);
    pressedTarget = nullptr;
}

void UIEventSystem::Update() {
    const Input& input = world().input;
    const Vector3 point = UICanvas::ScreenToCanvas(world(), input.mousePosition());
    if (input.GetMouseButtonDown()) {
        GameObject* hit = Raycast(point);
        // An Image without a Selectable takes the press too: pressTaken is true, yet pressedTarget
        // ends up null and the release clicks nothing.
        pressTaken = hit != nullptr;
        pressedTarget = hit ? hit->GetComponent<Selectable>() : nullptr;
        if (auto* target = pressedTarget.Get(); target && target->enabled && target->interactable) {
            target->PointerDown();
        } else {
            pressedTarget = nullptr;
        }
    }
    // Comes after the down branch, so a press and release in one frame still pair up.
    if (input.GetMouseButtonUp()) {
        if (auto* target = pressedTarget.Get()) target->PointerUp(point);
        pressedTarget = nullptr;
    }
}

}  // namespace sugarloop
