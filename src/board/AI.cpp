#include "board/AI.h"

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Animator.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

WorldLocal<AI*> AI::THIS = nullptr;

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

int AI::ColourAt(int row, int col) const {
    return colourGrid[GridIndex(row, col)];
}

bool AI::MovableAt(int row, int col) const {
    return movableGrid[GridIndex(row, col)] != 0;
}

bool AI::RefusedSwap(size_t moverIndex, size_t targetIndex) const {
    const ItemsTypes mover = kindGrid[moverIndex], target = kindGrid[targetIndex];
    const auto blast = [](ItemsTypes t) { return t == ItemsTypes::PACKAGE || t == ItemsTypes::BOMB; };
    return (blast(mover) && target == ItemsTypes::INGREDIENT) || (mover == ItemsTypes::INGREDIENT && blast(target));
}

// The mover's offset from the target, then the two pieces it lines up with, in the order the
// search tries them. Offsets off the board read as no piece.
struct LinePattern {
    int moverDc, moverDr, aDc, aDr, bDc, bDr;
};

namespace {
constexpr LinePattern linePatterns[] = {
    {0, 1, -1, 0, -2, 0}, {0, -1, -1, 0, -2, 0}, {0, 1, 1, 0, 2, 0},  {0, -1, 1, 0, 2, 0},
    {1, 0, 0, -1, 0, -2}, {1, 0, 0, 1, 0, 2},    {-1, 0, 0, -1, 0, -2}, {-1, 0, 0, 1, 0, 2},
    {-1, 0, 1, 0, 2, 0},  {1, 0, -1, 0, -2, 0},  {0, -1, 0, 1, 0, 2},  {0, 1, 0, -1, 0, -2},
};
}  // namespace

bool AI::LineMatches(const LinePattern& p, int c, int r, int color) const {
    const int mr = r + p.moverDr, mc = c + p.moverDc;
    return ColourAt(mr, mc) == color && MovableAt(mr, mc) && ColourAt(r + p.aDr, c + p.aDc) == color &&
           ColourAt(r + p.bDr, c + p.bDc) == color && !RefusedSwap(GridIndex(mr, mc), GridIndex(r, c));
}

bool AI::TryLinePatterns(int c, int r, int color) {
    for (const LinePattern& p : linePatterns) {
        if (!LineMatches(p, c, r, color)) continue;
        CheckSquare(GetSquare(r + p.moverDr, c + p.moverDc), color, true);
        CheckSquare(GetSquare(r + p.aDr, c + p.aDc), color);
        CheckSquare(GetSquare(r + p.bDr, c + p.bDc), color);
        return true;
    }
    return false;
}

AI::MiddleMove AI::MiddlePattern(int c, int r, int color) const {
    // Neighbours of the target in the order bottom, top, left, right.
    MiddleMove move;
    int count = 0, vertical = 0, horizontal = 0;
    const auto add = [&](int dc, int dr, int& counter) {
        if (ColourAt(r + dr, c + dc) != color) return;
        if (count < 3) move.pieces[count] = {dc, dr};
        ++count;
        ++counter;
    };
    if (r <= maxRow - 2) add(0, 1, vertical);
    if (r >= 1) add(0, -1, vertical);
    if (c >= 1) add(-1, 0, horizontal);
    if (c <= maxCol - 2) add(1, 0, horizontal);
    if (count != 3) return move;
    // The odd one out moves into the middle.
    int mover = -1;
    if (vertical == 2 && horizontal == 1) mover = 2;
    if (vertical == 1 && horizontal == 2) mover = 0;
    if (mover < 0 || !MovableAt(r + move.pieces[mover].dr, c + move.pieces[mover].dc)) return move;
    if (RefusedSwap(GridIndex(r + move.pieces[mover].dr, c + move.pieces[mover].dc), GridIndex(r, c))) return move;
    std::swap(move.pieces[0], move.pieces[mover]);
    move.found = true;
    return move;
}

bool AI::TryMiddlePattern(int c, int r, int color) {
    const MiddleMove move = MiddlePattern(c, r, color);
    if (!move.found) return false;
    for (const MiddleMove::Offset& f : move.pieces) CheckSquare(GetSquare(r + f.dr, c + f.dc), color);
    return true;
}

void AI::RecordMovesInto(size_t target, int cell) {
    const size_t width = static_cast<size_t>(maxCol + 2 * gridMargin);
    const int* colour = colourGrid.data();
    const auto record = [&](int color, size_t mover) {
        if (color < 0 || color >= static_cast<int>(firstCell.size()) || firstCell[static_cast<size_t>(color)] >= 0) return;
        if (movableGrid[mover] && !RefusedSwap(mover, target)) firstCell[static_cast<size_t>(color)] = cell;
    };
    // The neighbours below, above, left and right, and the pair of cells beyond each when the
    // two share a colour. A line pattern is a neighbour of the colour of a pair on another side.
    const size_t sides[4] = {target + width, target - width, target - 1, target + 1};
    const auto pairBeyond = [&](size_t near, size_t far) { return colour[near] == colour[far] ? colour[near] : noPiece; };
    const int pairs[4] = {pairBeyond(target + width, target + 2 * width), pairBeyond(target - width, target - 2 * width),
                          pairBeyond(target - 1, target - 2), pairBeyond(target + 1, target + 2)};
    for (int side = 0; side < 4; ++side) {
        const int color = colour[sides[side]];
        if (color == noPiece) continue;
        for (int other = 0; other < 4; ++other) {
            if (other != side && pairs[other] == color) {
                record(color, sides[side]);
                break;
            }
        }
    }
    // The middle pattern: three neighbours of one colour, of which the one opposite the fourth
    // moves in.
    const int below = colour[sides[0]], above = colour[sides[1]], left = colour[sides[2]], right = colour[sides[3]];
    if (below == above && below != noPiece) {
        if (left == below && right != below) record(below, sides[2]);
        if (right == below && left != below) record(below, sides[3]);
    }
    if (left == right && left != noPiece) {
        if (below == left && above != left) record(left, sides[0]);
        if (above == left && below != left) record(left, sides[1]);
    }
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
    // The board as colours, read once: the patterns look at each cell many times.
    const size_t padded = static_cast<size_t>((maxRow + 2 * gridMargin) * (maxCol + 2 * gridMargin));
    colourGrid.assign(padded, noPiece);
    movableGrid.assign(padded, 0);
    kindGrid.assign(padded, ItemsTypes::NONE);
    // Cells a piece can be moved into: they hold a piece and are neither caged nor closed.
    targetGrid.assign(padded, 0);
    piecesOf.assign(static_cast<size_t>(std::max(colors, 0)), 0);
    const std::vector<Square*>& squares = level.squaresArray;
    for (int r = 0; r < maxRow; ++r) {
        for (int c = 0; c < maxCol; ++c) {
            const size_t cell = static_cast<size_t>(c + r * maxCol);
            const Square* square = cell < squares.size() ? squares[cell] : nullptr;
            const Item* piece = square ? square->Piece() : nullptr;
            if (!piece) continue;
            const size_t index = GridIndex(r, c);
            colourGrid[index] = piece->COLOR;
            movableGrid[index] = square->type != SquareTypes::WIREBLOCK;
            kindGrid[index] = piece->currentType;
            targetGrid[index] = square->type != SquareTypes::WIREBLOCK && square->CanGoInto();
            if (piece->COLOR >= 0 && piece->COLOR < colors) ++piecesOf[static_cast<size_t>(piece->COLOR)];
        }
    }
    // The search goes colour by colour, each over the cells column by column, and takes the
    // first move it meets. One sweep of the cells finds every colour's first cell with a move at
    // once: a pattern can only line up the colour of the pieces it reads.
    firstCell.assign(static_cast<size_t>(std::max(colors, 0)), -1);
    for (int c = 0; c < maxCol; ++c) {
        for (int r = 0; r < maxRow; ++r) {
            const size_t index = GridIndex(r, c);
            if (targetGrid[index]) RecordMovesInto(index, c + r * maxCol);
        }
    }
    for (int color = 0; color < colors; ++color) {
        // Three pieces of a colour are needed for any move in it.
        const int cell = firstCell[static_cast<size_t>(color)];
        if (piecesOf[static_cast<size_t>(color)] < 3 || cell < 0) continue;
        const int c = cell % maxCol, r = cell / maxCol;
        if (TryLinePatterns(c, r, color) || TryMiddlePattern(c, r, color)) {
            moveTarget = GetSquare(r, c);
            return true;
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
        if (h->anim && !h->destroying) h->anim->SetTrigger("tip");
    }
    co_await NextFrame{};
    CheckPossibleCombines();
    corCount -= 1;
}

}  // namespace sugarloop
