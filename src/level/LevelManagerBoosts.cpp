#include "board/Item.h"
#include "board/Square.h"
#include "level/BoostAnimation.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "player/InitScript.h"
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

void LevelManager::ActivatedBoost(BoostIcon* value) {
    if (!value) {
        if (BoostIcon* armed = activatedBoost.Get(); armed && GameStatus == GameState::Playing && InitScript::Instance) {
            InitScript::Instance->SpendBoost(armed->type);
        }
        UnLockBoosts();
    }
    activatedBoost = value;
    if (!value) return;
    LockBoosts();
    if (value->type == BoostType::ExtraMoves || value->type == BoostType::ExtraTime) {
        Limit += limitType == LIMIT::MOVES ? 5 : 30;
        ActivatedBoost(nullptr);
    }
}

void LevelManager::LockBoosts() {
    const BoostIcon* armed = activatedBoost.Get();
    for (auto& handle : InGameBoosts) {
        if (BoostIcon* icon = handle.Get(); icon && icon != armed) icon->LockBoost();
    }
}

void LevelManager::UnLockBoosts() {
    for (auto& handle : InGameBoosts) {
        if (BoostIcon* icon = handle.Get()) icon->UnLockBoost();
    }
}

void LevelManager::SetPreBoosts() {
    Random& random = world().random;
    const auto place = [&](int& count, BoostType kind, auto kindFor) {
        if (count <= 0) return;
        if (InitScript::Instance) InitScript::Instance->SpendBoost(kind);
        // A board with fewer plain pieces than asked for gets as many as it has.
        for (Item* piece : GetRandomItems(count)) {
            piece->nextType = kindFor();
            piece->ChangeType();
        }
        count = 0;
    };
    place(BoostPackage, BoostType::Packages, [] { return ItemsTypes::PACKAGE; });
    place(BoostColorfullBomb, BoostType::Colorful_bomb, [] { return ItemsTypes::BOMB; });
    place(BoostStriped, BoostType::Stripes, [&] {
        return random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    });
}

bool LevelManager::ApplyArmedBoosterTo(Item* piece) {
    const bool bomb = IsBoostActive(BoostType::Bomb) && piece->currentType != ItemsTypes::BOMB && piece->currentType != ItemsTypes::INGREDIENT;
    const bool recolour = IsBoostActive(BoostType::Random_color) && piece->currentType != ItemsTypes::BOMB;
    if (!bomb && !recolour) return false;
    World& w = world();
    events.moments.Raise(bomb ? BoardEvent::BombBoostUsed : BoardEvent::RecolourBoostUsed);
    DragBlocked(true);
    GameObject* effect = w.resources.Instantiate(bomb ? "Prefabs/Effects/bomb" : "Prefabs/Effects/random_color_item", w);
    if (effect) {
        effect->SetPosition(piece->gameObject().Position());
        effect->localRotation = piece->gameObject().TotalRotation();
        if (auto* picture = effect->GetComponent<SpriteRenderer>()) picture->sortingOrder = 4;
        if (auto* boost = effect->GetComponent<BoostAnimation>()) boost->square = piece->Cell();
    }
    ActivatedBoost(nullptr);
    return true;
}

}  // namespace sugarloop
