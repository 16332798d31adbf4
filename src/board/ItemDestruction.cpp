/*
 * Takes pieces off the board, sets off the blast of special ones and turns pieces into other
 * kinds. A piece leaves its cell at once, but its routine then plays the effects, counts score and
 * targets, hits the block in the cell, fires the blast and may leave a special piece behind.
 * Blasts destroy other pieces through the same entry point, so special pieces they reach go off in
 * turn. The destroying flag stops such chains from coming back to a piece already on its way out.
 */
#include "board/Item.h"
#include "board/ItemAnimEvents.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void Item::DestroyItem(bool showScore, const std::string& /*anim_name*/, bool explEffect) {
    if (destroying || gameObject().IsDestroyed()) return;
    destroying = true;
    // The cell is cleared only if it still holds this piece, so a piece that has taken the place
    // is not lost. The square handle stays set, because DestroyCor needs the cell later.
    if (Square* cell = Cell(); cell && cell->item == this) cell->item = nullptr;
    StopTakingPresses();
    StartCoroutine("DestroyCor", DestroyCor(showScore, explEffect));
}

void Item::PlayDestroyAnimation(const std::string& name) {
    if (anim) anim->SetTrigger(name);
}

Routine Item::DestroyCor(bool showScore, bool explEffect) {
    LevelManager& level = Level();
    World& w = world();
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            PlayDestroyAnimation("destroy");
            break;
        case ItemsTypes::PACKAGE: {
            PlayDestroyAnimation("destroy");
            co_await WaitSeconds{0.1f};
            if (GameObject* firework = level.ShowEffect("Prefabs/Effects/Firework", gameObject().Position(), 1)) {
                if (auto* picture = firework->GetComponent<SpriteRenderer>(); picture && COLOR >= 0 && COLOR < 6) {
                    picture->color = level.scoresColors[static_cast<size_t>(COLOR)];
                }
            }
            break;
        }
        case ItemsTypes::BOMB:
        case ItemsTypes::INGREDIENT:
            break;
        case ItemsTypes::NONE: {
            PlayDestroyAnimation("destroy");
            if (GameObject* explosion = level.GetExplFromPool()) {
                // The explosion comes from a pool, so it must be pointed at this piece on each
                // use, before its animation is triggered; its end is one of the signals that set
                // animationFinished.
                if (auto* relay = explosion->GetComponent<ItemAnimEvents>()) relay->item = this;
                explosion->SetLocalScale({0.5f, 0.5f, 1});
                explosion->SetPosition(gameObject().Position());
                if (auto* animator = explosion->GetComponent<Animator>()) {
                    animator->SetInteger("color", COLOR);
                    animator->SetTrigger("explode");
                }
            }
            level.events.moments.Raise(BoardEvent::PieceDestroyed);
            if (explEffect) level.ShowEffect("Prefabs/Effects/Replace", gameObject().Position(), 1);
            break;
        }
    }

    if (level.limitType == LIMIT::TIME) {
        if (GameObject* marker = gameObject().Find("5sec")) {
            // Moved to the piece's own parent so that the marker can finish its flight after the
            // piece is gone. The five extra units of Limit are added only while the game is being
            // played.
            marker->SetParent(gameObject().Parent(), true);
            if (auto* animator = marker->GetComponent<Animator>()) animator->SetTrigger("5secfly");
            w.Destroy(marker, 1);
            if (level.gameStatus() == GameState::Playing) level.Limit += 5;
        }
    }
    if (showScore) level.PopupScore(level.scoreForItem, gameObject().Position(), COLOR);
    level.CheckCollectedTarget(&gameObject());

    // Plain pieces hold their cell's block and their own removal back until a finished message
    // arrives, either their own or one relayed by the explosion. Special kinds do not wait here.
    if (currentType == ItemsTypes::NONE) {
        while (!animationFinished) co_await NextPhysicsStep{};
    }
    Square* cell = Cell();
    if (cell) cell->DestroyBlock();

    // The kind is read again after the waits above, so a change made to currentType in the
    // meantime decides which blast happens.
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED: DestroyVertical(); break;
        case ItemsTypes::HORIZONTAL_STRIPPED: DestroyHorizontal(); break;
        case ItemsTypes::PACKAGE: DestroyPackage(); break;
        case ItemsTypes::BOMB:
            // A colour bomb left at a win still goes off, on a random colour.
            if (level.gameStatus() == GameState::PreWinAnimations) {
                auto targets = level.GetRandomItems(1);
                if (!targets.empty()) CheckChocoBomb(this, targets.front());
            }
            break;
        default: break;
    }

    // A nextType still set on a dying piece, for example by a swap that matched four, means a
    // special piece takes its place. It inherits the colour, and its conversion starts here.
    if (nextType != ItemsTypes::NONE && cell) {
        if (Item* special = cell->GenItem(true)) {
            special->nextType = nextType;
            special->SetColor(COLOR);
            special->ChangeType();
        }
    }
    destroyDone = true;
    w.Destroy(gameObject());
}

void Item::DestroyHorizontal() {
    LevelManager& level = Level();
    level.events.moments.Raise(BoardEvent::StripedExploded);
    level.StrippedShow(gameObject(), true);
    const Square* cell = Cell();
    if (!cell) return;
    // Bombs and ingredients are spared. If this piece is itself in the row and already being
    // destroyed, DestroyItem returns at once, so the blast does not repeat.
    for (Item* piece : level.GetRow(cell->row)) {
        if (piece && piece->currentType != ItemsTypes::BOMB && piece->currentType != ItemsTypes::INGREDIENT) {
            piece->DestroyItem(true, "", false);
        }
    }
    for (Square* obstacle : level.GetRowSquaresObstacles(cell->row)) obstacle->DestroyBlock();
}

void Item::DestroyVertical() {
    LevelManager& level = Level();
    level.events.moments.Raise(BoardEvent::StripedExploded);
    level.StrippedShow(gameObject(), false);
    const Square* cell = Cell();
    if (!cell) return;
    for (Item* piece : level.GetColumn(cell->col)) {
        if (piece && piece->currentType != ItemsTypes::BOMB && piece->currentType != ItemsTypes::INGREDIENT) {
            piece->DestroyItem(true, "", false);
        }
    }
    for (Square* obstacle : level.GetColumnSquaresObstacles(cell->col)) obstacle->DestroyBlock();
}

void Item::DestroyPackage() {
    LevelManager& level = Level();
    level.events.moments.Raise(BoardEvent::PackageDestroyed);
    if (const Square* cell = Cell()) {
        for (Item* piece : level.GetItemsAround(cell)) {
            if (piece && piece->currentType != ItemsTypes::BOMB && piece->currentType != ItemsTypes::INGREDIENT) {
                piece->DestroyItem(true, "", false);
            }
        }
    }
    level.events.moments.Raise(BoardEvent::PackageExploded);
    // From a swap, the piece is not yet being destroyed, so it now goes through DestroyCor as a
    // plain piece and does not explode a second time. From DestroyCor itself, destroying is
    // already set and the last call does nothing.
    currentType = ItemsTypes::NONE;
    WakeUpdate();
    DestroyItem(true, "", false);
}

void Item::ChangeType() { StartCoroutine("ChangeTypeCor", ChangeTypeCor()); }

// Starts the appear clip and its event first, then holds the actual change until SetAppeared has
// run. Until then currentType keeps the old kind, so a piece destroyed early is treated as that
// kind.
Routine Item::ChangeTypeCor() {
    if (IsStriped(nextType)) {
        if (anim) anim->SetTrigger("appear");
        Level().events.moments.Raise(BoardEvent::StripedAppeared);
    } else if (nextType == ItemsTypes::PACKAGE) {
        if (anim) anim->SetTrigger("appear");
        Level().events.moments.Raise(BoardEvent::PackageAppeared);
    } else if (nextType == ItemsTypes::BOMB) {
        if (anim) anim->SetTrigger("appear");
        Level().events.moments.Raise(BoardEvent::ColorBombAppeared);
        // Moves the bomb out of the range of ordinary colours, so DestroyColor for a plain colour
        // does not pick it up.
        COLOR = bombColor;
    }
    while (!appeared) co_await NextPhysicsStep{};
    // Start may have taken the kind over during the wait and cleared nextType; going on would turn
    // the piece back into a plain one.
    if (nextType == ItemsTypes::NONE) co_return;
    ShowPictureOfKind(nextType);
    currentType = debugType = nextType;
    nextType = ItemsTypes::NONE;
}

// A piece on its way out is no longer under the pointer: a press reaches the piece taking its
// place, and a drag can never start on a piece whose routines are about to end with it.
void Item::StopTakingPresses() {
    if (auto* hit = gameObject().GetComponent<Collider2D>()) hit->enabled = false;
}

// Skips DestroyCor altogether, so no block is hit, no target is counted and no blast follows. The
// cell is free at once, while the object stays one more second for its clip.
void Item::SmoothDestroy() {
    if (Square* cell = Cell(); cell && cell->item == this) cell->item = nullptr;
    smoothDestroying = true;
    StopTakingPresses();
    if (anim) anim->SetTrigger("disAppear");
    world().Destroy(gameObject(), 1);
}

}  // namespace sugarloop
