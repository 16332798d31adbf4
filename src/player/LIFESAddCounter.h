#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

// The lives label with the regeneration countdown; one wherever lives are shown. The countdown
// runs in the frame loop while the label is active; the time the label or the game was away is
// credited from the calendar on the first frame after it comes back.
class LIFESAddCounter : public Component {
public:
    ~LIFESAddCounter() override;

    // What the label shows: the countdown, or "   Full".
    std::string text;
    float TotalTimeForRestLife = 900;  // recomputed from the profile when the counter first runs
    bool startTimer = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    // Credits the time since the last exit; true when the countdown should run from now on.
    bool CheckPassedTime();
    void TimeCount(float seconds);
    void ShowTime();
    // Several labels may be visible at once; only one of them counts down.
    bool OwnsCountdown();
    void ReleaseCountdown();

    static WorldLocal<LIFESAddCounter*> countdownOwner;
};

}  // namespace sugarloop
