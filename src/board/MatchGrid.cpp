#include "board/MatchGrid.h"

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"

namespace sugarloop {

void MatchGrid::Read(const LevelManager& level) {
    const int cols = level.maxCols, rows = level.maxRows;
    stride = cols + 2;
    const size_t size = static_cast<size_t>(stride * (rows + 2));
    codes.assign(size, joinsNothing);
    pieces.assign(size, nullptr);
    states.assign(size, CellState::NoCell);
    explored.resize(size);
    exploredCount = 0;
    const std::vector<Square*>& squares = level.squaresArray;
    const bool onlyFalling = level.onlyFalling;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const size_t cell = static_cast<size_t>(col + row * cols);
            const Square* square = cell < squares.size() ? squares[cell] : nullptr;
            if (!square) continue;
            const size_t index = static_cast<size_t>(col + 1 + (row + 1) * stride);
            states[index] = CellState::Unexplored;
            Item* piece = square->Piece();
            pieces[index] = piece;
            if (piece && piece->CanJoinRun(onlyFalling)) codes[index] = piece->COLOR;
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
    const auto explore = [&](size_t index) {
        if (state[index] == CellState::Explored) return;
        state[index] = CellState::Explored;
        met[metCount++] = piece[index];
    };
    // The walk along one line from the origin: the origin, then the cells before it walking away
    // from it, then those after it, all explored; `run` holds them when they reach `matches`.
    const auto walk = [&](size_t origin, size_t step) {
        const int64_t colour = code[origin];
        int length = 1;
        explore(origin);
        size_t before = origin - step, after = origin + step;
        for (; code[before] == colour; before -= step, ++length) explore(before);
        for (; code[after] == colour; after += step, ++length) explore(after);
        if (length < matches) return;
        run.push_back(piece[origin]);
        for (size_t index = origin - step; index != before; index -= step) run.push_back(piece[index]);
        for (size_t index = origin + step; index != after; index += step) run.push_back(piece[index]);
    };
    const int cols = level.maxCols, rows = level.maxRows;
    for (int col = 0; col < cols; ++col) {
        for (size_t index = static_cast<size_t>(col + 1) + down, end = index + static_cast<size_t>(rows) * down; index != end; index += down) {
            if (state[index] != CellState::Unexplored) continue;
            run.clear();
            if (code[index] != joinsNothing) {
                if (separating != FindSeparating::VERTICAL) walk(index, 1);
                // A kept row holds the origin, which then joins no column.
                if (separating != FindSeparating::HORIZONTAL && run.empty()) walk(index, down);
            }
            if (static_cast<int>(run.size()) >= matches) runs.push_back(run);
        }
    }
    exploredCount = metCount;
}

}  // namespace sugarloop
