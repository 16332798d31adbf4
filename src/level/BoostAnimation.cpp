/*
 * Plays out a Bomb or Random_color booster on the cell that LevelManager::ApplyArmedBoosterTo
 * stored in `square`. The animation's events come in by name through HandleMessage. Both finish
 * handlers keep one order: change the pieces, start the match check, raise BoostFinished, then
 * destroy this object.
 */
#include "level/BoostAnimation.h"

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace sugarloop {

bool BoostAnimation::HandleMessage(std::string_view message) {
    if (message == "ShowEffect") ShowEffect();
    else if (message == "OnFinishedBomb") OnFinishedBomb();
    else if (message == "OnFinishedRandom") OnFinishedRandom();
    else return false;
    return true;
}

void BoostAnimation::ShowEffect() {
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    GameObject* burst = level->ShowEffect("Prefabs/Effects/Firework", gameObject().Position(), 1);
    const Square* cell = square.Get();
    const Item* piece = cell ? cell->Piece() : nullptr;
    // COLOR indexes scoresColors, which has six entries, so 0 to 5 tint the burst. An ingredient's
    // code such as 1001 is out of range and leaves the effect's own colour.
    if (!burst || !piece || piece->COLOR < 0 || piece->COLOR >= static_cast<int>(level->scoresColors.size())) return;
    if (auto* picture = burst->GetComponent<SpriteRenderer>()) picture->color = level->scoresColors[static_cast<size_t>(piece->COLOR)];
}

void BoostAnimation::OnFinishedBomb() {
    // The piece may be gone by now; the steps below still run, so the booster comes to its end
    // either way.
    if (Square* cell = square.Get(); cell && cell->Piece()) cell->Piece()->DestroyItem(false, "", false);
    if (LevelManager::THIS) LevelManager::THIS->FindMatchDelay();
    if (LevelManager::THIS) LevelManager::THIS->events.moments.Raise(BoardEvent::BoostFinished);
    world().Destroy(gameObject());
}

void BoostAnimation::OnFinishedRandom() {
    LevelManager* level = LevelManager::THIS;
    if (Square* cell = square.Get(); cell && level) {
        for (Item* piece : level->GetItemsAround(cell)) {
            // Special pieces and ingredients around the cell keep their colour; plain ones draw a
            // new one.
            if (piece && piece->currentType == ItemsTypes::NONE) piece->GenColor(-1, true);
        }
    }
    if (level) level->FindMatchDelay();
    if (level) level->events.moments.Raise(BoardEvent::BoostFinished);
    world().Destroy(gameObject());
}

}  // namespace sugarloop
