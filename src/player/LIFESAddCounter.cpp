/*
 * Counts down to the next life and credits time spent away. Update drives it: the first label to
 * ask claims the shared countdownOwner pointer, and only that one counts the timer down, while the
 * others just show it. After being enabled or resumed, the owner first settles the time since
 * DateOfExit and then subtracts frame time. Timer, lives and exit time are static in InitScript,
 * so the labels of one world show the same countdown.
 */
#include "player/LIFESAddCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/CalendarClock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"

namespace sugarloop {

WorldLocal<LIFESAddCounter*> LIFESAddCounter::countdownOwner = nullptr;

// Without the release, the shared pointer would go on naming a destroyed label and no other could
// take over.
LIFESAddCounter::~LIFESAddCounter() { ReleaseCountdown(); }

// Claims a free countdown as a side effect, so after a release it passes to whichever label asks
// first.
bool LIFESAddCounter::OwnsCountdown() {
    if (!countdownOwner) countdownOwner = this;
    return countdownOwner == this;
}

void LIFESAddCounter::ReleaseCountdown() {
    if (countdownOwner == this) countdownOwner = nullptr;
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::Start() {
    InitScript* profile = InitScript::Instance;
    if (!profile) return;
    TotalTimeForRestLife = profile->TotalTimeForRestLife();
    // A label that appears while another one counts must not restart the countdown.
    if (!countdownOwner) InitScript::RestLifeTimer = TotalTimeForRestLife;
}

void LIFESAddCounter::Update() {
    InitScript* profile = InitScript::Instance;
    if (!profile) return;
    if (OwnsCountdown()) {
        if (!startTimer) {
            // DateOfExit must be read by the check before it is overwritten, or the time away
            // would come out as zero. At full lives the stamp moves on every frame, so time spent
            // full is not credited once a life is lost.
            if (InitScript::Lifes < profile->CapOfLife && CheckPassedTime()) startTimer = true;
            // Time up to now is settled: credited above, or owed nothing because the lives were full.
            InitScript::DateOfExit = profile->Calendar().NowText();
        } else {
            TimeCount(world().clock.deltaTime);
        }
    }
    ShowTime();
    if (auto* label = gameObject().GetComponent<Text>()) label->text = text;
}

bool LIFESAddCounter::CheckPassedTime() {
    const CalendarClock& calendar = InitScript::Instance->Calendar();
    const auto now = calendar.Now();
    // Our own text; anything else (empty, the zero date, another format) means no time passed.
    const auto exit = CalendarClock::ParseLocalText(InitScript::DateOfExit.Here()).value_or(now);
    // A clock set back gives nothing rather than taking time off the countdown.
    const float away = static_cast<float>(std::max<long long>((now - exit).count(), 0));

    // At least 1 here, because Update calls this only while lives are below the cap.
    const int missing = InitScript::Instance->CapOfLife - InitScript::Lifes;
    // With 900 seconds per life and two missing, the limit is 1800: 1801 seconds away takes the
    // restore branch, whose false result leaves startTimer unset.
    if (away <= TotalTimeForRestLife * static_cast<float>(missing)) {
        TimeCount(away);
        return true;
    }
    InitScript::Instance->RestoreLifes();
    InitScript::RestLifeTimer = 0;
    return false;
}

void LIFESAddCounter::TimeCount(float seconds) {
    // A timer at zero, as a full restore leaves it, gets a whole interval; subtracting begins with
    // the next call.
    if (InitScript::RestLifeTimer <= 0) {
        InitScript::RestLifeTimer = TotalTimeForRestLife;
        return;
    }
    InitScript::RestLifeTimer -= seconds;
    if (InitScript::RestLifeTimer <= 1.0f && InitScript::Lifes < InitScript::Instance->CapOfLife) {
        InitScript::Instance->AddLife(1);
        InitScript::RestLifeTimer = TotalTimeForRestLife;
    }
}

void LIFESAddCounter::ShowTime() {
    const InitScript& profile = *InitScript::Instance;
    if (InitScript::Lifes >= profile.CapOfLife) {
        text = "   Full";
        return;
    }
    const float left = std::max(InitScript::RestLifeTimer.Here(), 0.0f);
    char shown[32];
    if (profile.TotalTimeForRestLifeHours <= 0) {
        const int minutes = static_cast<int>(std::floor(left / 60));
        // Rounds down: 125.7 seconds left show as 02:05.
        const int seconds = static_cast<int>(std::floor(left - 60.0f * static_cast<float>(minutes)));
        std::snprintf(shown, sizeof shown, "%02d:%02d", minutes, seconds);
    } else {
        const int hours = static_cast<int>(std::floor(left / 3600));
        const int minutes = static_cast<int>(std::floor((left - 3600.0f * static_cast<float>(hours)) / 60));
        const int seconds =
            static_cast<int>(std::floor(left - 3600.0f * static_cast<float>(hours) - 60.0f * static_cast<float>(minutes)));
        std::snprintf(shown, sizeof shown, "%02d:%02d:%02d", hours, minutes, seconds);
    }
    text = shown;
}

void LIFESAddCounter::OnDisable() {
    if (InitScript::Instance) InitScript::DateOfExit = InitScript::Instance->Calendar().NowText();
    ReleaseCountdown();
}

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) {
        if (InitScript::Instance) InitScript::DateOfExit = InitScript::Instance->Calendar().NowText();
    } else {
        // A pause keeps ownership; clearing the flag sends the owner back through the settling
        // step on its next update.
        startTimer = false;
    }
}

}  // namespace sugarloop
