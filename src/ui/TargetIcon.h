#pragma once

#include "platform/Component.h"

namespace sugarloop {

// A goal icon of the HUD: the level picks its picture on the icon's sprite renderer, which the
// canvas does not draw, so the icon's image follows it.
class TargetIcon : public Component {
public:
    void Update() override;
};

}  // namespace sugarloop
