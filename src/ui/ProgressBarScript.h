#pragma once

#include "platform/Component.h"

namespace sugarloop {

// The score bar: fills the Image on its object to the fraction of the third star's score.
class ProgressBarScript : public Component {
public:
    float fraction = 0;

    // The fraction may pass 1 once the third threshold is passed; the bar shows it full.
    void UpdateDisplay(float value);
};

}  // namespace sugarloop
