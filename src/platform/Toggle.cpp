/*
 * Keeps the on/off state and its two pictures in step.
 */
#include "platform/Toggle.h"

namespace sugarloop {

void Toggle::Start() { ShowState(); }

void Toggle::SetIsOn(bool value, bool notify) {
    const bool changed = value != isOn;
    isOn = value;
    ShowState();
    // Called last, so the callback finds the new state and pictures already in place.
    if (changed && notify && onValueChanged) onValueChanged(isOn);
}

void Toggle::OnClick() { SetIsOn(!isOn); }

void Toggle::ShowState() {
    if (auto* on = graphic.Get()) on->SetActive(isOn);
    if (auto* off = offGraphic.Get()) off->SetActive(!isOn);
}

}  // namespace sugarloop
