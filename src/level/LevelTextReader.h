#pragma once

#include <string_view>

#include "level/LIMIT.h"
#include "level/LevelDefinition.h"
#include "level/LevelReadResult.h"
#include "level/Target.h"

namespace sugarloop {

// Reads level texts: lines separated by line feeds, keyword lines ("MODE", "SIZE ", "LIMIT",
// "COLOR LIMIT ", "STARS", "COLLECT COUNT ", "COLLECT ITEMS ") and grid rows of two-digit cell
// codes. A faulty line stops the reading; the lines before it stay in effect and the faulty
// line itself changes nothing. Any input is safe: nothing is written outside the arrays.
class LevelTextReader {
public:
    // Larger boards are refused as a fault of their "SIZE " line.
    static constexpr int maxBoardSide = 64;

    // Reads a whole level text into level. A "SIZE " line replaces levelSquaresFile with
    // maxCols * maxRows ordinary cells; grid rows then write into it from the top row down.
    static LevelReadResult ProcessGameDataFromString(std::string_view mapText, LevelDefinition& level);

    // Reads only the "MODE" and "LIMIT" lines, as the map's goal icon needs; every other line
    // is skipped unread. A level without a text should not be passed here: nothing changes then.
    static LevelReadResult ReadTargetAndLimit(std::string_view mapText, Target& tar, LIMIT& limitType);
};

}  // namespace sugarloop
