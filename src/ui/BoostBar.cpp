/*
 * Keeps the booster buttons in step with the level through two subscriptions, made in Awake and
 * removed in OnDestroy because their handlers capture this component.
 */
#include "ui/BoostBar.h"

#include "level/LevelEvents.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "ui/BoostIcon.h"

namespace sugarloop {

void BoostBar::Awake() {
    LevelEvents& level = world().Events<LevelEvents>();
    lockedToken = level.boostsLocked.Add([this](BoostType armed) { Lock(armed); });
    limitToken = level.limitShown.Add([this](LIMIT limit) { ShowLimitBoost(limit); });
}

void BoostBar::OnDestroy() {
    LevelEvents& level = world().Events<LevelEvents>();
    level.boostsLocked.Remove(lockedToken);
    level.limitShown.Remove(limitToken);
}

void BoostBar::Lock(BoostType armed) {
    for (auto& handle : InGameBoosts) {
        BoostIcon* icon = handle.Get();
        if (!icon) continue;
        // None means nothing is armed any more, so every button unlocks. Otherwise the armed
        // kind's own button is left as it was.
        if (armed == BoostType::None) {
            icon->UnLockBoost();
        } else if (icon->type != armed) {
            icon->LockBoost();
        }
    }
}

void BoostBar::ShowLimitBoost(LIMIT limit) {
    for (size_t i = 0; i < InGameBoosts.size() && i < 2; ++i) {
        // The limit's numeric value is compared with the slot: value 0 shows slot 0 and hides slot
        // 1. Slots from 2 on are not touched, and empty handles are skipped.
        if (BoostIcon* icon = InGameBoosts[i].Get()) icon->gameObject().SetActive(static_cast<int>(limit) == static_cast<int>(i));
    }
}

}  // namespace sugarloop
