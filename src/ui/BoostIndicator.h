#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class BoostIcon;
class GameObject;
class Text;

// The looks of a booster button, next to its BoostIcon: the stock in "Indicator/Image/Count",
// the tick "Indicator/Image/Check" while selected before a level, the buy marker "Indicator/Plus"
// while the stock is empty, and "Lock" while another booster is armed.
class BoostIndicator : public Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    // The parts are looked up once; the buttons refresh every frame.
    void FindParts();

    bool found = false;
    Handle<BoostIcon> icon;
    Handle<GameObject> count, check, plus, lock;
    Handle<Text> countLabel;
    int shownStock = -1;
};

}  // namespace sugarloop
