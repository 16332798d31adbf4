/*
 * Walks the board once and lists the meanings of the tokens that occur on it. BoardNotation turns
 * each cell and piece into its printed token, Kind folds variants of a token together, and two
 * sets collect the results without duplicates. Append then prints the collected kinds with the
 * wording and order of the two tables here. A new symbol in BoardNotation therefore needs an entry
 * here as well to show up in the legend.
 */
#include "level/BoardLegend.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Square.h"
#include "level/BoardNotation.h"
#include "level/LevelManager.h"

namespace sugarloop {

namespace {
using Meanings = std::vector<std::pair<std::string_view, std::string_view>>;

const Meanings cellMeanings{{"#", "hole"},        {".", "cell"},        {"b", "block"},
                            {"B", "double block"}, {"w", "cage"},        {"s", "solid block"},
                            {"u", "indestructible block"}, {"t", "thriving block"}};
const Meanings pieceMeanings{{"0", "red"},  {"1", "orange"},  {"2", "green"},           {"3", "blue"},
                             {"4", "purple"}, {"5", "pink"},  {"Nv", "vertical stripe of colour N"},
                             {"Nh", "horizontal stripe of colour N"}, {"Np", "package of colour N"},
                             {"*", "colour bomb"}, {"i1", "ingredient 1"}, {"i2", "ingredient 2"},
                             {"-", "no piece"}};

// The token with its colour digit made N and its layer count dropped: "3v" → "Nv", "b2" → "b".
std::string Kind(std::string token, bool piece) {
    // Only two-character tokens that start with a digit are folded, so "3" stays a colour of its
    // own and "i1" keeps its number.
    if (piece && token.size() == 2 && token[0] >= '0' && token[0] <= '9') token[0] = 'N';
    if (!piece && token.size() > 1) token.resize(1);
    return token;
}

// The loop follows the table rather than the set, so the legend's order is fixed by the table. A
// token without an entry adds nothing to the text.
void Append(std::string& out, const Meanings& meanings, const std::set<std::string, std::less<>>& seen) {
    bool first = true;
    for (const auto& [token, meaning] : meanings) {
        if (!seen.contains(token)) continue;
        out.append(first ? " " : ", ").append(token).append(" ").append(meaning);
        first = false;
    }
}
}  // namespace

std::string BoardLegend::Describe(const LevelManager& level) {
    std::set<std::string, std::less<>> cells, pieces;
    bool layered = false;
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            // A missing cell is passed on as null: it counts as a hole among the cells and as "-"
            // among the pieces.
            const Square* cell = level.GetSquare(col, row);
            const std::string cellToken = BoardNotation::CellToken(cell);
            layered = layered || cellToken.size() > 1;
            cells.insert(Kind(cellToken, false));
            const std::string pieceToken = BoardNotation::PieceToken(cell ? cell->Piece() : nullptr);
            pieces.insert(Kind(pieceToken, true));
            // A striped or packed piece shows its colour as well as its kind.
            if (pieceToken.size() == 2 && pieceToken[0] >= '0' && pieceToken[0] <= '9') pieces.insert(pieceToken.substr(0, 1));
        }
    }
    std::string out = "legend:";
    Append(out, cellMeanings, cells);
    if (layered) out += ", a digit after a cell's letter: its layers";
    out += ";";
    Append(out, pieceMeanings, pieces);
    return out + "\n";
}

}  // namespace sugarloop
