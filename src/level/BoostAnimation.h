#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Square;

// The effect of the Bomb and Random_color boosters on one cell; its animation calls these as
// events.
class BoostAnimation : public Component {
public:
    Handle<Square> square;

    bool HandleMessage(std::string_view message) override;
    void ShowEffect();
    void OnFinishedBomb();
    void OnFinishedRandom();
};

}  // namespace sugarloop
