#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

// A UI object the pointer can press and click (buttons, toggles). The UIEventSystem delivers the
// pointer; a click is a press and a release both over the object.
class Selectable : public Component {
public:
    bool interactable = true;
    // How much the object shrinks while held, as feedback under the finger.
    float pressedScale = 0.92f;

    bool IsPressed() const { return pressed; }
    // Whether a point of the canvas lies on the object as drawn.
    bool HitTest(Vector3 canvasPoint) const;

    void OnDisable() override;

protected:
    virtual void OnClick() = 0;

private:
    friend class UIEventSystem;
    void PointerDown();
    // Clicks when the point is still over the object as it looks when released.
    void PointerUp(Vector3 canvasPoint);
    void SetPressed(bool value);

    bool pressed = false;
};

}  // namespace sugarloop
