/*
 * Arms, spends and applies the boosters. ActivatedBoost keeps the armed kind and tells the HUD
 * which buttons to lock. Extra moves and extra time act at once, while Bomb and Random_color wait
 * for a tap, which ApplyArmedBoosterTo turns into an effect object. SetPreBoosts places the
 * special pieces chosen before the level.
 */
#include "board/Item.h"
#include "board/Square.h"
#include "level/BoostAnimation.h"
#include "level/LevelEvents.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "player/InitScript.h"

namespace sugarloop {

bool LevelManager::IsBoostActive(BoostType type) const { return activatedBoost == type; }

void LevelManager::ActivatedBoost(BoostType value) {
    if (value == BoostType::None) {
        // Dropping a booster outside Playing, or when none is armed, costs nothing.
        if (activatedBoost != BoostType::None && GameStatus == GameState::Playing && InitScript::Instance) {
            InitScript::Instance->SpendBoost(activatedBoost);
        }
        UnLockBoosts();
    }
    // Must be stored before LockBoosts, which raises the event with this field.
    activatedBoost = value;
    if (value == BoostType::None) return;
    LockBoosts();
    if (value == BoostType::ExtraMoves || value == BoostType::ExtraTime) {
        // The level's limit kind decides the amount: 12 moves left become 17, and 12 seconds
        // become 42.
        Limit += limitType == LIMIT::MOVES ? 5 : 30;
        // Calling itself with None spends the booster while playing and unlocks the buttons again.
        ActivatedBoost(BoostType::None);
    }
}

void LevelManager::LockBoosts() { world().Events<LevelEvents>().boostsLocked.Raise(activatedBoost); }

void LevelManager::UnLockBoosts() { world().Events<LevelEvents>().boostsLocked.Raise(BoostType::None); }

void LevelManager::SetPreBoosts() {
    Random& random = world().random;
    const auto place = [&](int& count, BoostType kind, auto kindFor) {
        if (count <= 0) return;
        // Called once for the whole count, however many pieces are changed below.
        if (InitScript::Instance) InitScript::Instance->SpendBoost(kind);
        // A board with fewer plain pieces than asked for gets as many as it has.
        for (Item* piece : GetRandomItems(count)) {
            piece->nextType = kindFor();
            piece->ChangeType();
        }
        // The counts are members, so without this reset the next call would place the same pieces
        // again.
        count = 0;
    };
    place(BoostPackage, BoostType::Packages, [] { return ItemsTypes::PACKAGE; });
    place(BoostColorfullBomb, BoostType::Colorful_bomb, [] { return ItemsTypes::BOMB; });
    place(BoostStriped, BoostType::Stripes, [&] {
        return random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    });
}

bool LevelManager::ApplyArmedBoosterTo(Item* piece) {
    // A bomb refuses colour bombs and ingredients, a recolour only colour bombs. On a refusal the
    // booster stays armed and nothing is spent.
    const bool bomb = IsBoostActive(BoostType::Bomb) && piece->currentType != ItemsTypes::BOMB && piece->currentType != ItemsTypes::INGREDIENT;
    const bool recolour = IsBoostActive(BoostType::Random_color) && piece->currentType != ItemsTypes::BOMB;
    if (!bomb && !recolour) return false;
    World& w = world();
    events.moments.Raise(bomb ? BoardEvent::BombBoostUsed : BoardEvent::RecolourBoostUsed);
    DragBlocked(true);
    GameObject* effect = w.resources.Instantiate(bomb ? "Prefabs/Effects/bomb" : "Prefabs/Effects/random_color_item", w);
    if (effect) {
        effect->SetPosition(piece->gameObject().Position());
        effect->SetLocalRotation(piece->gameObject().TotalRotation());
        if (auto* picture = effect->GetComponent<SpriteRenderer>()) picture->sortingOrder = 4;
        // The finish handlers of BoostAnimation work on this cell; without it they would change no
        // piece.
        if (auto* boost = effect->GetComponent<BoostAnimation>()) boost->square = piece->Cell();
    }
    // Disarming is what spends the booster, so it waits until the piece has been accepted.
    ActivatedBoost(BoostType::None);
    return true;
}

}  // namespace sugarloop
