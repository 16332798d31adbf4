#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "board/FindSeparating.h"

namespace sugarloop {

class Item;
class LevelManager;

// The board-wide run search over the board read once as run codes: a cell's code is its piece's
// colour when the piece can join a run and a code no colour has otherwise, so the walks compare
// plain numbers instead of visiting pieces. A border of cells without a piece lets the walks run
// without bounds checks.
class MatchGrid {
public:
    // Every run of at least `matches` pieces on the board as it stands, appended to `runs` in the
    // order the column-by-column search meets them.
    void FindRuns(const LevelManager& level, FindSeparating separating, int matches, std::vector<std::vector<Item*>>& runs);
    // The pieces the last search walked over, in the order it first met them.
    std::span<Item* const> Explored() const { return {explored.data(), exploredCount}; }

private:
    enum class CellState : uint8_t { NoCell, Unexplored, Explored };
    // Wider than any colour, so it equals none.
    static constexpr int64_t joinsNothing = INT64_MIN;

    void Read(const LevelManager& level);

    int stride = 0;
    std::vector<int64_t> codes;
    std::vector<Item*> pieces;
    std::vector<CellState> states;
    // Room for every cell, each explored at most once.
    std::vector<Item*> explored;
    std::size_t exploredCount = 0;
    std::vector<Item*> run;
};

}  // namespace sugarloop
