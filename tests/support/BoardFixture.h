#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/Item.h"
#include "board/Square.h"
#include "level/BoardNotation.h"
#include "level/LevelManager.h"
#include "scene/HeadlessBoard.h"

namespace sugarloop::testing {

// A level text: the settings lines, then one row of two-digit cell codes per string.
inline std::string LevelText(const std::vector<std::string>& rows, std::string_view settings = "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n") {
    const size_t cols = rows.empty() ? 0 : (rows.front().size() + 1) / 3;
    std::string text(settings);
    text += "SIZE " + std::to_string(cols) + "/" + std::to_string(rows.size()) + "\n";
    for (const auto& row : rows) text += row + "\n";
    return text;
}

// A board of plain cells, cols × rows.
inline std::string OpenLevel(int cols, int rows, std::string_view settings = "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n") {
    std::string row;
    for (int c = 0; c < cols; ++c) row += c ? " 10" : "10";
    return LevelText(std::vector<std::string>(static_cast<size_t>(rows), row), settings);
}

// A built, settled board; `Place` lays out pieces in the board notation.
class BoardFixture {
public:
    explicit BoardFixture(std::string_view levelText, uint32_t seed = 1) : board(seed) {
        loaded = board.Load(levelText) && board.Settle();
    }

    void Place(std::string_view pieces) {
        LevelManager& level = board.level();
        BoardNotation::Place(level, BoardNotation::ParsePieces(pieces, level.maxCols, level.maxRows));
    }

    // The runs GetMatches finds, each as "(col,row) ..." in the order found.
    std::vector<std::string> Runs(FindSeparating separating = FindSeparating::NONE) {
        std::vector<std::string> out;
        for (const auto& run : board.level().GetMatches(separating, 3)) out.push_back(BoardNotation::RunText(run));
        return out;
    }

    std::string Pieces() const {
        const std::string all = BoardNotation::Print(board.level());
        return all.substr(all.find("pieces:\n") + 8);
    }

    std::string Token(int col, int row) const { return BoardNotation::PieceToken(board.PieceAt(col, row)); }

    HeadlessBoard board;
    bool loaded = false;
};

}  // namespace sugarloop::testing
