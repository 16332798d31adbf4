/*
 * Checks the links between cells and pieces from both sides and puts each mismatch into words,
 * changing nothing on the board. The first pass counts how many cells hold each piece; the second
 * judges those counts piece by piece, so it must come after.
 */
#include "board/BoardInvariants.h"

#include <unordered_map>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"

namespace sugarloop {

namespace {
std::string Where(const Square* cell) {
    std::string where("(");
    where.append(std::to_string(cell->col)).append(",").append(std::to_string(cell->row)).append(")");
    return where;
}

bool HoldsNoPiece(SquareTypes type) {
    return type == SquareTypes::NONE || type == SquareTypes::SOLIDBLOCK || type == SquareTypes::UNDESTROYABLE ||
           type == SquareTypes::THRIVING;
}
}  // namespace

std::vector<std::string> BoardInvariants::Check(const LevelManager& level, bool settled) {
    std::vector<std::string> faults;
    std::unordered_map<const Item*, int> cellsHolding;
    for (const Square* cell : level.squaresArray) {
        if (!cell) continue;
        const Item* piece = cell->Piece();
        if (!piece) continue;
        // Counted before the back link is compared: a piece in two cells reaches 2 and also gets a
        // fault for the cell it does not name.
        ++cellsHolding[piece];
        if (piece->Cell() != cell) faults.push_back("the piece in " + Where(cell) + " names another cell");
        if (settled && HoldsNoPiece(cell->type)) faults.push_back("a piece sits in " + Where(cell) + ", which holds none");
    }
    for (const Item* piece : level.GetAllItems()) {
        if (piece->gameObject().IsDestroyed()) continue;
        const int held = cellsHolding.count(piece) ? cellsHolding[piece] : 0;
        // A piece on its way out must already have let go of its cell, so no cell is right for it
        // and one is a fault.
        const bool leaving = piece->destroying || piece->smoothDestroying;
        if (held > 1) faults.push_back("a piece is in " + std::to_string(held) + " cells");
        if (held == 0 && !leaving) faults.push_back("a piece is in no cell and not being destroyed");
        if (held == 1 && leaving) faults.push_back("a piece being destroyed still holds its cell");
    }
    if (settled && level.dragBlocked) faults.push_back("drags are still blocked on a settled board");
    return faults;
}

}  // namespace sugarloop
