#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace sugarloop {

// The score bar: fills the Image on its object to the fraction of the third star's score, as
// the level reports each change of the score.
class ProgressBarScript : public Component {
public:
    float fraction = 0;

    void Awake() override;
    void OnDestroy() override;

    // The fraction may pass 1 once the third threshold is passed; the bar shows it full.
    void UpdateDisplay(float value);

private:
    Event<float>::Token scoreToken = 0;
};

}  // namespace sugarloop
