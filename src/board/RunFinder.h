#pragma once

#include <algorithm>
#include <vector>

#include "board/FindSeparating.h"
#include "board/Item.h"
#include "board/ItemsTypes.h"
#include "level/LevelManager.h"

namespace sugarloop {

// The walk along a row and a column that finds the runs of one colour through a cell.
// `PieceAt(col, row)` gives the piece of a cell, or null off the board and on empty cells. The
// board-wide search walks the same way over run codes (MatchGrid).
template <typename PieceAt>
class RunFinder {
public:
    RunFinder(LevelManager& level, PieceAt pieceAt) : level(level), pieceAt(pieceAt) {}

    // The walk from the cell (col, row) whose piece is `self`, towards both sides of the line.
    void Walk(int col, int row, Item* self, int color, std::vector<Item*>& collection, FindSeparating separating) const {
        if (!Joins(self, color, collection)) return;
        collection.push_back(self);
        if (separating == FindSeparating::NONE) return;
        const bool across = separating == FindSeparating::HORIZONTAL;
        for (const int side : {-1, 1}) {
            int c = col, r = row;
            for (;;) {
                (across ? c : r) += side;
                Item* piece = pieceAt(c, r);
                if (!Joins(piece, color, collection)) break;
                collection.push_back(piece);
            }
        }
    }

    // The row through the cell, then its column, each kept when it holds `matches` pieces; the
    // pieces walked over join countedSquares.
    void Around(int col, int row, FindSeparating separating, int matches, std::vector<Item*>& collection) const {
        collection.clear();
        Item* piece = pieceAt(col, row);
        if (!piece) return;
        const auto walk = [&](FindSeparating direction) {
            const size_t before = collection.size();
            Walk(col, row, piece, piece->COLOR, collection, direction);
            for (size_t i = before; i < collection.size(); ++i) level.MarkCounted(collection[i]);
            if (static_cast<int>(collection.size()) < matches) collection.clear();
        };
        if (separating != FindSeparating::VERTICAL) walk(FindSeparating::HORIZONTAL);
        if (separating != FindSeparating::HORIZONTAL) walk(FindSeparating::VERTICAL);
    }

private:
    // Whether `piece` extends a run of `color` collected so far.
    bool Joins(const Item* piece, int color, const std::vector<Item*>& collection) const {
        if (!piece || piece->COLOR != color || !piece->CanJoinRun(level.onlyFalling)) return false;
        return std::find(collection.begin(), collection.end(), piece) == collection.end();
    }

    LevelManager& level;
    PieceAt pieceAt;
};

}  // namespace sugarloop
