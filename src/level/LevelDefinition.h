#pragma once

#include <array>
#include <vector>

#include "board/SquareBlocks.h"
#include "level/CollectItems.h"
#include "level/Ingredients.h"
#include "level/LIMIT.h"
#include "level/Target.h"

namespace sugarloop {

// What a level text sets, with the values in force before any level has been read. A text
// changes only the fields it mentions, so the previous level's values carry over otherwise.
struct LevelDefinition {
    Target target = Target::SCORE;
    int maxCols = 9;
    int maxRows = 9;
    LIMIT limitType = LIMIT::MOVES;
    int Limit = 30;
    int colorLimit = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    // Collect slot k asks for ingrCountTarget[k] things of collectItems[k] or ingrTarget[k].
    std::array<int, 4> ingrCountTarget{};
    std::array<CollectItems, 4> collectItems{};
    std::array<Ingredients, 2> ingrTarget{};
    // Element c + r * maxCols describes column c of row r.
    std::vector<SquareBlocks> levelSquaresFile = std::vector<SquareBlocks>(9 * 9);
    // The built-in cells are slots without records, read as ordinary cells; grid rows write
    // only into the records a "SIZE " line made, in this level's text or an earlier one.
    bool levelSquaresHoldRecords = false;
};

}  // namespace sugarloop
