#pragma once

#include "platform/Component.h"
#include "player/BoostType.h"

namespace sugarloop {

// A booster button: in-level buttons arm their booster for the next tap or swap, or act at
// once; pre-level buttons are ticked on the level start panel.
class BoostIcon : public Component {
public:
    BoostIcon() = default;
    explicit BoostIcon(BoostType type) : type(type) {}

    BoostType type = BoostType::None;
    bool check = false;
    bool locked = false;

    // The stock of this kind, from the player profile (0 without one).
    int BoostCount() const;
    // The tap handler.
    void ActivateBoost();
    // Unselects a pre-level booster and clears the level's pre-level counts.
    void InitBoost();
    void LockBoost() { locked = true; }
    void UnLockBoost() { locked = false; }

    static bool IsPreLevel(BoostType type) {
        return type == BoostType::Packages || type == BoostType::Stripes || type == BoostType::Colorful_bomb;
    }

private:
    void OpenShop();
};

}  // namespace sugarloop
