/*
 * Turns a press and release into a click, showing the press through the RectTransform's scale.
 */
#include "platform/Selectable.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace sugarloop {

bool Selectable::HitTest(Vector3 canvasPoint) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    return rect && rect->CanvasRect().Contains(canvasPoint);
}

// Drops a press in progress, so a release that comes later does not click.
void Selectable::OnDisable() { SetPressed(false); }

void Selectable::PointerDown() { SetPressed(true); }

void Selectable::PointerUp(Vector3 canvasPoint) {
    const bool wasPressed = pressed;
    // Clears the flag, hence the copy above, and restores the scale before HitTest.
    SetPressed(false);
    if (wasPressed && interactable && gameObject().activeInHierarchy() && HitTest(canvasPoint)) OnClick();
}

void Selectable::SetPressed(bool value) {
    pressed = value;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->feedbackScale = value ? pressedScale : 1;
}

}  // namespace sugarloop
