#include "board/Item.h"
#include "level/LevelManager.h"
#include "ui/BoostIcon.h"

namespace sugarloop {

BoostIcon* LevelManager::ActivatedBoost() const {
    BoostIcon* armed = activatedBoost.Get();
    return armed ? armed : emptyBoostIcon;
}

bool LevelManager::IsBoostActive(BoostType type) const {
    const BoostIcon* armed = ActivatedBoost();
    return armed && armed->type == type;
}

void LevelManager::ActivatedBoost(BoostIcon* value) { activatedBoost = value; }

void LevelManager::SetPreBoosts() {}

}  // namespace sugarloop
