#pragma once

#include "platform/Component.h"

namespace sugarloop {

class BoostIcon;

// The looks of a booster button, next to its BoostIcon: the stock in "Indicator/Image/Count",
// the tick "Indicator/Image/Check" while selected before a level, the buy marker "Indicator/Plus"
// while the stock is empty, and "Lock" while another booster is armed.
class BoostIndicator : public Component {
public:
    void OnEnable() override;
    void Update() override;
};

}  // namespace sugarloop
