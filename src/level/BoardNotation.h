#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/PiecePlacement.h"

namespace sugarloop {

class Item;
class LevelManager;
class Square;

// The board as text, for tools and test fixtures (docs/board-notation.md). A cell is written as
// its kind with its layer count; a piece as its colour digit and kind letter.
class BoardNotation {
public:
    static std::string CellToken(const Square* cell);
    static std::string PieceToken(const Item* piece);
    // Two grids, rows top to bottom: "cells:" then "pieces:".
    static std::string Print(const LevelManager& level);

    // A layout of cols × rows piece tokens separated by blanks, rows on their own lines; blank
    // lines and lines starting with '#' are skipped. Throws std::invalid_argument naming the
    // line and the token at fault.
    static std::vector<PiecePlacement> ParsePieces(std::string_view text, int cols, int rows);
    static PiecePlacement ParsePiece(std::string_view token);
    // Puts the layout on the built board: existing pieces are recoloured, missing ones made,
    // surplus ones removed. Throws std::invalid_argument for a piece on a cell that holds none.
    static void Place(LevelManager& level, const std::vector<PiecePlacement>& layout);

    // "(col,row) (col,row) ..." of one run.
    static std::string RunText(const std::vector<Item*>& run);
};

}  // namespace sugarloop
