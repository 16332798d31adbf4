#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void Item::CheckNeedToFall(Square* target) {
    if (Square* old = Cell(); old && old->item == this) old->item = nullptr;
    target->item = this;
    square = target;
}

void Item::StartFalling() {
    if (!falling) BeginFall(Cell(), true);
}

void Item::BeginFall(Square* target, bool animate) {
    if (!target) return;
    // A newer fall replaces one still running: the piece belongs to the newer target.
    StopCoroutine("FallingCor");
    // An inactive or departing piece runs no routines, so it starts no fall.
    if (!gameObject().activeInHierarchy() || gameObject().IsDestroyed()) return;
    // Most pieces asked to fall already stand over their cell: they need no routine to land.
    if (!MeasureFall(*target)) {
        falling = false;
        justCreatedItem = false;
        return;
    }
    StartCoroutine("FallingCor", FallingCor(Handle<Square>(target), animate));
}

bool Item::MeasureFall(const Square& target) {
    fallStartTime = world().clock.time;
    fallStartPos = gameObject().Position();
    fallSpeed = 10;
    fallDistance = Vector3::Distance(fallStartPos, target.gameObject().Position());
    fracJourney = 0;
    return fallDistance > 0.5f;
}

Routine Item::FallingCor(Handle<Square> target, bool animate) {
    falling = true;
    while (fracJourney < 1) {
        co_await NextPhysicsStep{};
        const Square* cell = target.Get();
        if (!cell) break;
        fallSpeed += 0.2f;
        fracJourney = static_cast<float>(world().clock.time - fallStartTime) * fallSpeed / fallDistance;
        const Vector3 end = cell->gameObject().Position() + Vector3{0, 0, -0.2f};
        gameObject().SetPosition(Vector3::Lerp(fallStartPos, end, std::min(1.0f, fracJourney)));
    }
    // A piece already under destruction lands without its bounce: the landing clip would cut
    // the destroy clip short, whose end the destruction waits for.
    if (animate && !destroying) {
        if (anim) anim->SetTrigger("stop");
        Level().events.moments.Raise(BoardEvent::PieceLanded);
    }
    falling = false;
    justCreatedItem = false;
}

bool Item::GetNearEmptySquares(const LevelManager& level) {
    Square* cell = Cell();
    if (!cell) return false;
    bool slid = false;
    const auto free = [](const Square* s) { return s && s->CanGoInto() && !s->item; };
    if (cell->row < level.maxRows - 1 && cell->col < level.maxCols) {
        Square* side = level.GetSquare(cell->col + 1, cell->row, true);
        Square* diagonal = level.GetSquare(cell->col + 1, cell->row + 1, true);
        if (free(side) && free(diagonal)) {
            CheckNeedToFall(diagonal);
            BeginFall(diagonal, true);
            slid = true;
        }
    }
    cell = Cell();
    if (cell->row < level.maxRows - 1 && cell->col >= 1) {
        Square* side = level.GetSquare(cell->col - 1, cell->row, true);
        Square* diagonal = level.GetSquare(cell->col - 1, cell->row + 1, true);
        if (free(side) && free(diagonal)) {
            CheckNeedToFall(diagonal);
            BeginFall(diagonal, true);
            slid = true;
        }
    }
    return slid;
}

}  // namespace sugarloop
