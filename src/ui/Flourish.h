#pragma once

#include "platform/Component.h"

namespace sugarloop {

// A moment of feedback that pops in when shown: it starts larger and settles to its size, and,
// given a time, hides itself again (a compliment on a cascade); without one, whoever showed it
// hides it (the goal-reached and bonus banners, the win panel's stars).
class Flourish : public Component {
public:
    float popScale = 1.6f;
    float settleSeconds = 0.25f;
    // 0: stays until hidden.
    float showSeconds = 0;

    void OnEnable() override;
    void Update() override;

private:
    float age = 0;
};

}  // namespace sugarloop
