/*
 * Finds the reason a level cannot be played, working on its definition alone without building a
 * board. FaultOf reads the text and passes a complete level to Check, which tests the colour count
 * first and the board shape second, so a level with both faults reports its colours.
 */
#include "level/LevelPlayability.h"

#include <array>
#include <string>

#include "board/Item.h"
#include "level/LevelTextReader.h"

namespace sugarloop {

namespace {
// Cells are stored row by row: column 2 of row 3 on a board 9 wide is entry 29. Positions off the
// board or past the end of the list hold nothing, so RoomForAMove can probe neighbours without
// edge checks.
bool HoldsPieces(const LevelDefinition& level, int col, int row) {
    if (col < 0 || row < 0 || col >= level.maxCols || row >= level.maxRows) return false;
    const size_t at = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(level.maxCols);
    return at < level.levelSquaresFile.size() && level.levelSquaresFile[at].block != SquareTypes::NONE;
}
}  // namespace

bool LevelPlayability::RoomForAMove(const LevelDefinition& level) {
    constexpr std::array<std::array<int, 2>, 2> lines{{{1, 0}, {0, 1}}};
    constexpr std::array<std::array<int, 2>, 4> sides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            for (const auto& step : lines) {
                const int dc = step[0], dr = step[1];
                bool three = true;
                for (int k = 0; k < 3 && three; ++k) three = HoldsPieces(level, col + k * dc, row + k * dr);
                if (!three) continue;
                for (int k = 0; k < 3; ++k) {
                    for (const auto& side : sides) {
                        const int c = col + k * dc + side[0], r = row + k * dr + side[1];
                        // The cells just before and after the three are on their line but count.
                        const int along = (c - col) * dc + (r - row) * dr;
                        // For a row of three starting at column 2, column 3 gives along 1 and is
                        // skipped, while columns 1 and 5 give -1 and 3 and count. Four cells in a
                        // row are therefore enough.
                        const bool inLine = (c - col) * dr == (r - row) * dc && along >= 0 && along < 3;
                        if (!inLine && HoldsPieces(level, c, r)) return true;
                    }
                }
            }
        }
    }
    return false;
}

std::optional<LevelFault> LevelPlayability::Check(const LevelDefinition& level, const LevelReadResult& read) {
    const int colours = level.colorLimit;
    if (colours < fewestColours || colours > Item::colourCount) {
        const std::string range = std::to_string(fewestColours) + " to " + std::to_string(Item::colourCount);
        // A line of 0 means the text had no such entry, so the message names the value in force
        // instead.
        const std::string given = read.colorLimitLine ? "COLOR LIMIT " + std::to_string(colours)
                                                      : "no \"COLOR LIMIT\" line, and " + std::to_string(colours);
        return LevelFault{read.colorLimitLine, "not playable: " + given + " is outside the " + range + " piece colours"};
    }
    if (!RoomForAMove(level)) {
        return LevelFault{read.sizeLine, "not playable: no three cells in a line, with a fourth beside them, hold pieces, "
                                         "so no move can ever be made"};
    }
    return std::nullopt;
}

std::optional<LevelFault> LevelPlayability::FaultOf(std::string_view levelText) {
    LevelDefinition level;
    const LevelReadResult read = LevelTextReader::ProcessGameDataFromString(levelText, level);
    // A level that was not read whole is reported with its reading fault and never reaches Check.
    if (!read.loaded) return LevelFault{read.stoppedAtLine, read.fault};
    return Check(level, read);
}

}  // namespace sugarloop
