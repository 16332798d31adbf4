/*
 * Handles a booster button's tap by changing the level's state: in-level kinds become the
 * activated boost, pre-level kinds set a count on the level and tick the button. No stock is used
 * up here; it is only read, to choose between selecting the booster and opening the shop.
 */
#include "ui/BoostIcon.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "ui/PanelActions.h"
#include "ui/SoundBase.h"

namespace sugarloop {

int BoostIcon::BoostCount() const { return InitScript::Instance ? InitScript::Instance->BoostCount(type) : 0; }

void BoostIcon::ActivateBoost() {
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    // Tested before the lock and the game state, so an armed booster can be put away whatever
    // those are.
    if (level->ActivatedBoost() == type) {
        // Disarming spends nothing.
        level->activatedBoost = BoostType::None;
        level->UnLockBoosts();
        return;
    }
    const GameState state = level->gameStatus();
    if (locked || (state != GameState::Playing && state != GameState::Map)) return;
    // A second tap on a ticked button clears its kind's count and the tick.
    if (check) {
        if (type == BoostType::Packages) level->BoostPackage = 0;
        if (type == BoostType::Stripes) level->BoostStriped = 0;
        if (type == BoostType::Colorful_bomb) level->BoostColorfullBomb = 0;
        check = false;
        return;
    }
    if (BoostCount() < 1) {
        if (SoundBase::Instance) SoundBase::Instance->PlayOneShot(SoundBase::Instance->click.front());
        OpenShop();
        level->DragBlocked(true);
        return;
    }
    // An in-level kind arms only while dragging is not blocked.
    if (!IsPreLevel(type) && !level->dragBlocked) level->ActivatedBoost(type);
    if (type == BoostType::Colorful_bomb) level->BoostColorfullBomb = 1;
    if (type == BoostType::Packages) level->BoostPackage = 5;
    if (type == BoostType::Stripes) level->BoostStriped = 5;
    if (IsPreLevel(type)) check = true;
}

// Clears the counts of all three pre-level kinds but only this button's tick, so each button needs
// its own call.
void BoostIcon::InitBoost() {
    check = false;
    if (LevelManager* level = LevelManager::THIS) {
        level->BoostColorfullBomb = 0;
        level->BoostPackage = 0;
        level->BoostStriped = 0;
    }
}

void BoostIcon::OpenShop() { PanelActions::Show(world(), "BoostShop"); }

}  // namespace sugarloop
