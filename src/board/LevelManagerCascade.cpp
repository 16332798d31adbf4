/*
 * Takes the board from a change back to rest. FallingDown is the driving coroutine: in each pass
 * it awaits MatchPass to destroy runs, drops the pieces, fills the gaps from above and recolours,
 * then tests whether another pass is due. The steps talk through shared members: destroyAnyway
 * queues pieces for the next pass, nearEmptySquareDetected forces one, and combo counts the passes
 * that found runs. Once the board has settled, leftovers are removed, thriving blocks may spread,
 * the win or loss is checked and dragging is allowed again. DestroyDoubleBomb clears columns
 * outwards and then starts the same cascade through FindMatches.
 */
#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "board/AI.h"
#include "board/BoardInvariants.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
// One cell as the fall sweep sees it: its piece and the cell that piece would drop into.
struct FallCell {
    Square* square = nullptr;
    Item* piece = nullptr;
    // Index of the first cell below that is not a hole, when a piece may go into it; else -1.
    int landing = -1;
};

// Gravity steps for every piece: sweep after sweep, column by column, each from the bottom, a
// piece drops one cell (through holes) into a free cell below it. The order decides which piece
// lands where. Cells and pieces are read once: nothing but the moves changes them meanwhile, and
// a move re-reads the cells it touched.
void DropPieces(LevelManager& level) {
    const int cols = level.maxCols, rows = level.maxRows;
    std::vector<FallCell> cells(static_cast<size_t>(std::max(0, cols * rows)));
    // Row-major index: with 9 columns, column 2 of row 3 is entry 2 + 3 * 9 = 29.
    const auto at = [cols](int col, int row) { return static_cast<size_t>(col + row * cols); };
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            FallCell& cell = cells[at(col, row)];
            cell.square = level.GetSquare(col, row);
            if (!cell.square) continue;
            cell.piece = cell.square->Piece();
            // The bottom row keeps landing at -1, so its pieces stay put.
            if (row + 1 >= rows) continue;
            int landingRow = row + 1;
            const Square* target = level.GetSquare(col, landingRow, true);
            // Pieces fall straight through holes in the outline.
            while (target && target->IsNone()) {
                landingRow = target->row + 1;
                target = level.GetSquare(col, landingRow);
            }
            // CanGoInto judges the kind of cell only, which holds for all sweeps. Whether the cell
            // is occupied changes with the moves and is tested in the sweep itself.
            if (target && target->CanGoInto()) cell.landing = static_cast<int>(at(col, landingRow));
        }
    }
    // Refreshes the entry of a square after a move. The comparison with cell.square makes sure
    // that the square really is the one the table holds at those coordinates.
    const auto reread = [&](const Square* square) {
        if (!square || square->col < 0 || square->col >= cols || square->row < 0 || square->row >= rows) return;
        FallCell& cell = cells[at(square->col, square->row)];
        if (cell.square == square) cell.piece = square->Piece();
    };
    // A sweep that moves nothing leaves the board as the remaining ones would.
    bool moved = true;
    for (int sweep = 0; sweep < 20 && moved; ++sweep) {
        moved = false;
        for (int col = 0; col < cols; ++col) {
            // Going from the bottom up lets a stack move together: with row 5 free, the piece of
            // row 4 drops first and the piece of row 3 can follow into row 4 in the same sweep.
            // Each piece takes one step a sweep, so a drop of six cells needs six sweeps.
            for (int row = rows - 1; row >= 0; --row) {
                FallCell& cell = cells[at(col, row)];
                if (!cell.piece || cell.landing < 0) continue;
                FallCell& landing = cells[static_cast<size_t>(cell.landing)];
                if (landing.piece) continue;
                Item* piece = cell.piece;
                // Read before the move, which may change the piece's cell. It can differ from the
                // cell the piece was found in, hence the third re-read below.
                const Square* old = piece->Cell();
                piece->CheckNeedToFall(landing.square);
                cell.piece = cell.square->Piece();
                landing.piece = landing.square->Piece();
                reread(old);
                moved = true;
            }
        }
    }
}
}  // namespace


// Expects to run as a coroutine: the waits between the steps give the destroy, fall and recolour
// routines time to act. The loop ends only after a pass that leaves no run, no near gap and
// nothing queued.
Routine LevelManager::FallingDown() {
    nearEmptySquareDetected = false;
    combo = 0;
    if (AI::THIS) AI::THIS->allowShowTip = false;
    it = GetItems();
    co_await WaitSeconds{0.1f};

    for (;;) {
        // Gravity reads the cells once, so both the pass and the destructions it started have to
        // be over before pieces drop.
        co_await MatchPass();
        while (!IsAllDestoyFinished()) co_await WaitSeconds{0.1f};

        DropPieces(*this);
        // The flag still holds the answer of the previous pass here, so a pass forced by a gap or
        // a queued piece skips this pause.
        if (!nearEmptySquareDetected) co_await WaitSeconds{0.2f};

        // Comes after the drop, so that an ingredient which has just reached the bottom is queued
        // now and destroyed by the next MatchPass.
        CheckIngredient();
        for (int col = 0; col < maxCols; ++col) {
            for (int row = maxRows - 1; row >= 0; --row) {
                Square* s = GetSquare(col, row);
                if (s && !s->IsNone()) {
                    if (Item* piece = s->Piece()) piece->StartFalling();
                }
            }
        }
        co_await WaitSeconds{0.2f};

        // The refill has to come first: with true, RegenMatches creates no pieces and only
        // recolours. It merely starts a routine, so the wait below also gives that routine time.
        GenerateNewItems(true);
        RegenMatches(true);
        co_await WaitSeconds{0.1f};
        while (!IsAllItemsFallDown()) co_await WaitSeconds{0.1f};

        nearEmptySquareDetected = false;
        for (int col = 0; col < maxCols; ++col) {
            for (int row = maxRows - 1; row >= 0; --row) {
                Square* s = GetSquare(col, row);
                if (!s || s->IsNone()) continue;
                // There is no early exit, so every piece gets its call even after a gap has been
                // found.
                if (Item* piece = s->Piece(); piece && piece->GetNearEmptySquares(*this)) nearEmptySquareDetected = true;
            }
        }
        // Queued pieces are destroyed only in MatchPass, so a queue that is not empty has to force
        // another pass.
        if (!destroyAnyway.empty()) nearEmptySquareDetected = true;

        if (!GetMatches(FindSeparating::NONE, 3).empty() || nearEmptySquareDetected) {
            co_await WaitSeconds{0.1f};
            continue;
        }
        break;
    }

    // Settled.
    for (Item* piece : GetItems()) {
        // A sound pair points both ways: the cell's Piece() and the piece's Cell() name each
        // other. A piece whose own cell is missing or holds another piece is removed.
        if (piece && (!piece->Cell() || piece->Cell()->Piece() != piece)) world().Destroy(piece->gameObject());
    }
    // Square::DestroyBlock sets the flag when a thriving block is hit, which holds back the spread
    // for this cascade. It is reset here for the next one.
    if (!thrivingBlockDestroyed) ThrivingSpread();
    thrivingBlockDestroyed = false;
    const bool playing = GameStatus == GameState::Playing;
    if (playing) CheckWinLose();
    lastCascadePasses = combo;
    // Needs at least three passes with runs. GameStatus is read again instead of using playing, so
    // a status changed by CheckWinLose counts. The word comes from cosmeticRandom, which leaves
    // the draws of the board's own random untouched.
    if (combo > 2 && GameStatus == GameState::Playing && !gratzWords.empty()) {
        const int k = world().cosmeticRandom.Range(0, static_cast<int>(gratzWords.size()));
        if (GameObject* word = gratzWords[static_cast<size_t>(k)].Get()) word->SetActive(true);
        events.combos.Raise(k);
        combo = 0;
    }
    DragBlocked(false);
#ifndef NDEBUG
    for (const std::string& fault : BoardInvariants::Check(*this, true)) spdlog::error("board at rest: {}", fault);
#endif
    if (GameStatus == GameState::Playing && AI::THIS) AI::THIS->CheckPossibleCombines();
}

void LevelManager::FindMatchDelay() { StartCoroutine(FindMatchDelayCor()); }

Routine LevelManager::FindMatchDelayCor() {
    co_await WaitSeconds{0.2f};
    FindMatches();
}

// Fills free cells that may hold a piece. With falling set, cells at or below a solid block are
// skipped, as nothing can reach them from above: a block in row 2 keeps rows 3 and down empty.
// Without it they are filled in place.
void LevelManager::GenerateNewItems(bool falling) {
    for (int col = 0; col < maxCols; ++col) {
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* s = GetSquare(col, row);
            if (!s || s->IsNone() || !s->CanGoInto() || s->item) continue;
            if (falling && s->IsHaveSolidAbove()) continue;
            s->GenItem(falling);
        }
    }
}

// Takes the lowest cell of each column that is not a hole, so the result may span several rows. A
// column of holes adds nothing, so an index into the result is not a column number.
std::vector<Square*> LevelManager::GetBottomRow() const {
    std::vector<Square*> bottom;
    for (int col = 0; col < maxCols; ++col) {
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* s = GetSquare(col, row);
            if (s && s->type != SquareTypes::NONE) {
                bottom.push_back(s);
                break;
            }
        }
    }
    return bottom;
}

void LevelManager::CheckIngredient() {
    for (Square* s : GetBottomRow()) {
        Item* piece = s->Piece();
        if (piece && piece->currentType == ItemsTypes::INGREDIENT) destroyAnyway.emplace_back(piece);
    }
}

bool LevelManager::IsAllDestoyFinished() const {
    // A destruction is finished when its routine has run to its end, which for a plain piece
    // includes the end of its destroy animation: the cell is then final, and gravity may act.
    return std::none_of(allItems.begin(), allItems.end(), [](const Item* piece) {
        return piece->destroying && !piece->destroyDone;
    });
}

// During the pre-win animations this reports true at once, so a cascade does not wait for falling
// pieces then.
bool LevelManager::IsAllItemsFallDown() const {
    if (GameStatus == GameState::PreWinAnimations) return true;
    return std::none_of(allItems.begin(), allItems.end(), [](const Item* piece) { return piece->falling; });
}

// Adds at most one block a call. Each empty neighbour met has a chance of one in five, and the
// first success ends the search, so a call may also add none.
void LevelManager::ThrivingSpread() {
    Random& random = world().random;
    for (int col = 0; col < maxCols; ++col) {
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* s = GetSquare(col, row);
            if (!s || s->type != SquareTypes::THRIVING) continue;
            for (Square* neighbour : s->GetAllNeghbors()) {
                if (neighbour->type == SquareTypes::EMPTY && random.Range(0, 5) == 0) {
                    CreateObstacles(neighbour->col, neighbour->row, &neighbour->gameObject(), SquareTypes::THRIVING);
                    return;
                }
            }
        }
    }
}

// The right sweep covers maxCols - col columns, the left one col columns, and the longer starts
// the cascade. With 9 columns and col 2 that is 7 against 2, so the right one does. On a tie the
// left one does; the two conditions exclude each other, so the cascade starts once.
void LevelManager::DestroyDoubleBomb(int col) {
    StartCoroutine(DoubleBombSweep(col, 1, col < maxCols - col));
    StartCoroutine(DoubleBombSweep(col - 1, -1, col >= maxCols - col));
}

Routine LevelManager::DoubleBombSweep(int from, int step, bool startsCascade) {
    for (int col = from; col >= 0 && col < maxCols; col += step) {
        // The column is read when the sweep reaches it, so pieces that changed during the pauses
        // are seen as they are now.
        for (Item* piece : GetColumn(col)) {
            if (piece) piece->DestroyItem(true, "", true);
        }
        co_await WaitSeconds{0.3f};
    }
    if (startsCascade) FindMatches();
}

}  // namespace sugarloop
