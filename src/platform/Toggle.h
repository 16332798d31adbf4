#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Selectable.h"

namespace sugarloop {

// An on/off switch: a click flips it. The optional `graphic` (a check mark, an "on" picture) is
// shown only while the toggle is on, and `offGraphic` only while it is off.
class Toggle : public Selectable {
public:
    std::function<void(bool)> onValueChanged;
    Handle<GameObject> graphic;
    Handle<GameObject> offGraphic;

    bool IsOn() const { return isOn; }
    // Changes the state; tells `onValueChanged` only when `notify` and the state did change.
    void SetIsOn(bool value, bool notify = true);

    void Start() override;

protected:
    void OnClick() override;

private:
    void ShowState();

    bool isOn = false;
};

}  // namespace sugarloop
