#include "board/MatchGrid.h"

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"

namespace sugarloop {

void MatchGrid::Read(const LevelManager& level) {
    const int cols = level.maxCols, rows = level.maxRows;
    const size_t size = static_cast<size_t>((cols + 2) * (rows + 2));
    // The border stays as it is from one search to the next on a board of the same shape.
    if (stride != cols + 2 || codes.size() != size) {
        stride = cols + 2;
        codes.assign(size, joinsNothing);
        pieces.assign(size, nullptr);
        states.assign(size, CellState::NoCell);
        explored.resize(size);
    }
    exploredCount = 0;
    const std::vector<Square*>& squares = level.squaresArray;
    const bool onlyFalling = level.onlyFalling;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const size_t cell = static_cast<size_t>(col + row * cols);
            const Square* square = cell < squares.size() ? squares[cell] : nullptr;
            Item* piece = square ? square->Piece() : nullptr;
            const size_t index = static_cast<size_t>(col + 1 + (row + 1) * stride);
            states[index] = square ? CellState::Unexplored : CellState::NoCell;
            pieces[index] = piece;
            codes[index] = piece && piece->CanJoinRun(onlyFalling) ? piece->COLOR : joinsNothing;
        }
    }
}

void MatchGrid::FindRuns(const LevelManager& level, FindSeparating separating, int matches, std::vector<std::vector<Item*>>& runs) {
    Read(level);
    const int64_t* code = codes.data();
    Item* const* piece = pieces.data();
    CellState* state = states.data();
    Item** met = explored.data();
    size_t metCount = 0;
    const size_t down = static_cast<size_t>(stride);
    // The search meets the cells column by column, each from the top, and every cell of a run
    // code it meets is explored by then: the cells before an origin on its row and above it in
    // its column are explored already, and of those after it only the ones below may be.
    const auto walk = [&](size_t origin, size_t step, bool afterMayBeExplored) {
        const int64_t colour = code[origin];
        size_t before = origin - step, after = origin + step;
        int length = 1;
        for (; code[before] == colour; before -= step) ++length;
        for (; code[after] == colour; after += step, ++length) {
            if (afterMayBeExplored && state[after] == CellState::Explored) continue;
            state[after] = CellState::Explored;
            met[metCount++] = piece[after];
        }
        if (length < matches) return false;
        run.push_back(piece[origin]);
        for (size_t index = origin - step; index != before; index -= step) run.push_back(piece[index]);
        for (size_t index = origin + step; index != after; index += step) run.push_back(piece[index]);
        return true;
    };
    const int cols = level.maxCols, rows = level.maxRows;
    for (int col = 0; col < cols; ++col) {
        for (size_t index = static_cast<size_t>(col + 1) + down, end = index + static_cast<size_t>(rows) * down; index != end; index += down) {
            if (state[index] != CellState::Unexplored) continue;
            if (code[index] == joinsNothing) {
                if (matches <= 0) runs.emplace_back();
                continue;
            }
            state[index] = CellState::Explored;
            met[metCount++] = piece[index];
            run.clear();
            // A kept row holds the origin, which then joins no column.
            const bool kept = separating != FindSeparating::VERTICAL && walk(index, 1, false);
            if (!kept && separating != FindSeparating::HORIZONTAL) walk(index, down, true);
            if (static_cast<int>(run.size()) >= matches) runs.push_back(run);
        }
    }
    exploredCount = metCount;
}

}  // namespace sugarloop
