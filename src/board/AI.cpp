#include "board/AI.h"

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animator.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

AI* AI::THIS = nullptr;

void AI::Awake() { THIS = this; }

void AI::OnDestroy() {
    if (THIS == this) THIS = nullptr;
}

void AI::CheckPossibleCombines() { StartCoroutine("CheckPossibleCombines", CheckPossibleCombinesCor()); }

Square* AI::GetSquare(int row, int col) const {
    if (row < 0 || col < 0 || row >= maxRow || col >= maxCol) return nullptr;
    return LevelManager::THIS ? LevelManager::THIS->GetSquare(col, row) : nullptr;
}

void AI::CheckSquare(Square* square, int COLOR, bool moveThis) {
    if (!square) return;
    Item* piece = square->Piece();
    if (!piece || piece->COLOR != COLOR) return;
    if (moveThis && square->type == SquareTypes::WIREBLOCK) return;
    nextMoveItems.emplace_back(piece);
}

bool AI::TryLinePatterns(int c, int r, int color, Square* target) {
    struct Pattern {
        int moverDc, moverDr, aDc, aDr, bDc, bDr;
        bool (*applies)(int c, int r, int cols, int rows);
    };
    static constexpr Pattern patterns[] = {
        {0, 1, -1, 0, -2, 0, [](int c, int r, int, int rows) { return c >= 2 && r <= rows - 2; }},
        {0, -1, -1, 0, -2, 0, [](int c, int r, int, int) { return c >= 2 && r >= 1; }},
        {0, 1, 1, 0, 2, 0, [](int c, int r, int cols, int rows) { return c <= cols - 3 && r <= rows - 2; }},
        {0, -1, 1, 0, 2, 0, [](int c, int r, int cols, int) { return r >= 1 && c <= cols - 3; }},
        {1, 0, 0, -1, 0, -2, [](int c, int r, int cols, int) { return r >= 2 && c <= cols - 2; }},
        {1, 0, 0, 1, 0, 2, [](int c, int r, int cols, int rows) { return c <= cols - 2 && r <= rows - 3; }},
        {-1, 0, 0, -1, 0, -2, [](int c, int r, int, int) { return c >= 1 && r >= 2; }},
        {-1, 0, 0, 1, 0, 2, [](int c, int r, int, int rows) { return c >= 1 && r <= rows - 3; }},
        {-1, 0, 1, 0, 2, 0, [](int c, int, int cols, int) { return c >= 1 && c <= cols - 3; }},
        {1, 0, -1, 0, -2, 0, [](int c, int, int cols, int) { return c >= 2 && c <= cols - 2; }},
        {0, -1, 0, 1, 0, 2, [](int, int r, int, int rows) { return r >= 1 && r <= rows - 3; }},
        {0, 1, 0, -1, 0, -2, [](int, int r, int, int rows) { return r >= 2 && r <= rows - 2; }},
    };
    for (const Pattern& p : patterns) {
        if (!p.applies(c, r, maxCol, maxRow)) continue;
        CheckSquare(GetSquare(r + p.moverDr, c + p.moverDc), color, true);
        CheckSquare(GetSquare(r + p.aDr, c + p.aDc), color);
        CheckSquare(GetSquare(r + p.bDr, c + p.bDc), color);
        if (nextMoveItems.size() == 3 && target->CanGoInto()) return true;
        nextMoveItems.clear();
    }
    return false;
}

bool AI::TryMiddlePattern(int c, int r, int color, Square* target) {
    int vertical = 0, horizontal = 0;
    const auto add = [&](int dc, int dr, int& counter) {
        const size_t before = nextMoveItems.size();
        CheckSquare(GetSquare(r + dr, c + dc), color);
        if (nextMoveItems.size() > before) ++counter;
    };
    if (r <= maxRow - 2) add(0, 1, vertical);
    if (r >= 1) add(0, -1, vertical);
    if (c >= 1) add(-1, 0, horizontal);
    if (c <= maxCol - 2) add(1, 0, horizontal);
    if (nextMoveItems.size() == 3 && target->CanGoInto()) {
        // The odd one out moves into the middle.
        size_t mover = SIZE_MAX;
        if (vertical == 2 && horizontal == 1) mover = 2;
        if (vertical == 1 && horizontal == 2) mover = 0;
        if (mover != SIZE_MAX) {
            const Item* piece = nextMoveItems[mover].Get();
            if (piece && piece->Cell() && piece->Cell()->type != SquareTypes::WIREBLOCK) {
                std::swap(nextMoveItems[0], nextMoveItems[mover]);
                return true;
            }
        }
    }
    nextMoveItems.clear();
    return false;
}

bool AI::FindMove() {
    const LevelManager& level = *LevelManager::THIS;
    maxRow = level.maxRows;
    maxCol = level.maxCols;
    nextMoveItems.clear();
    moveTarget = nullptr;
    int colors = 0;
    for (const Item* piece : level.GetAllItems()) {
        colors = static_cast<int>(piece->items.size());
        break;
    }
    for (int color = 0; color < colors; ++color) {
        for (int c = 0; c < maxCol; ++c) {
            for (int r = 0; r < maxRow; ++r) {
                Square* target = GetSquare(r, c);
                if (!target || target->type == SquareTypes::WIREBLOCK || !target->Piece()) continue;
                if (TryLinePatterns(c, r, color, target) || TryMiddlePattern(c, r, color, target)) {
                    moveTarget = target;
                    return true;
                }
            }
        }
    }
    return false;
}

Routine AI::CheckPossibleCombinesCor() {
    co_await WaitSeconds{1};
    allowShowTip = true;
    gotTip = false;
    while (!LevelManager::THIS) co_await NextFrame{};
    while (LevelManager::THIS->gameStatus() != GameState::Playing) co_await EndOfFrame{};
    LevelManager& level = *LevelManager::THIS;
    if (!level.dragBlocked) {
        if (FindMove()) {
            showTip(nextMoveItems);
            co_return;
        }
        if (!level.dragBlocked && !gotTip) level.NoMatches();
    }
    co_await EndOfFrame{};
    if (!level.dragBlocked) CheckPossibleCombines();
}

void AI::showTip(const std::vector<Handle<Item>>& items) { StartCoroutine("showTipCor", showTipCor(items)); }

Routine AI::showTipCor(std::vector<Handle<Item>> items) {
    LevelManager& level = *LevelManager::THIS;
    gotTip = true;
    corCount += 1;
    if (corCount >= 2 || (level.dragBlocked && !allowShowTip)) {
        corCount -= 1;
        co_return;
    }
    tipID = level.moveID;
    co_await WaitSeconds{1};
    const bool moved = level.dragBlocked && !allowShowTip && tipID != level.moveID;
    const bool gone = std::any_of(items.begin(), items.end(), [](const Handle<Item>& h) { return !h; });
    if (moved || gone) {
        corCount -= 1;
        co_return;
    }
    for (auto& h : items) {
        if (h->anim) h->anim->SetTrigger("tip");
    }
    co_await NextFrame{};
    CheckPossibleCombines();
    corCount -= 1;
}

}  // namespace sugarloop
