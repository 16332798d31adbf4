/*
 * Turns a board into text and a text layout back into pieces. Print writes two grids through
 * CellToken and PieceToken, while ParsePieces reads rows of piece tokens into a row-major list
 * that Place applies to a built level. Only pieces can be read back: the kinds of the cells come
 * from the level itself. ParsePieces and Place must agree on the board's size, because the list is
 * indexed as col + row * maxCols.
 */
#include "level/BoardNotation.h"

#include <stdexcept>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
char CellSymbol(SquareTypes type) {
    // With no default case, compilers can warn when a new SquareTypes value lacks a symbol. A
    // number outside the named values leaves the switch and prints as '?'.
    switch (type) {
        case SquareTypes::NONE: return '#';
        case SquareTypes::EMPTY: return '.';
        case SquareTypes::BLOCK: return 'b';
        case SquareTypes::WIREBLOCK: return 'w';
        case SquareTypes::SOLIDBLOCK: return 's';
        case SquareTypes::DOUBLEBLOCK: return 'B';
        case SquareTypes::UNDESTROYABLE: return 'u';
        case SquareTypes::THRIVING: return 't';
    }
    return '?';
}

void AppendGrid(std::string& out, const LevelManager& level, const auto& tokenOf) {
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            std::string token = tokenOf(level.GetSquare(col, row));
            // Pads to three characters and never shortens: "." gets two blanks and "3v" gets one,
            // which keeps the columns aligned and the tokens apart.
            token.resize(std::max<size_t>(token.size(), 3), ' ');
            out += token;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
}

// Narrows the view without copying, so the result is valid only as long as the caller's text.
// Dropping '\r' lets text with Windows line ends parse like any other.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string BoardNotation::CellToken(const Square* cell) {
    if (!cell) return "#";
    std::string token(1, CellSymbol(cell->type));
    // The count appears from two layers on, so a bare "b" stands for a block cell with one layer
    // or none, and "b2" for one with two.
    if (cell->block.size() > 1) token += std::to_string(cell->block.size());
    return token;
}

std::string BoardNotation::PieceToken(const Item* piece) {
    if (!piece) return "-";
    // Bombs and ingredients return before the colour is written, since their tokens carry no
    // colour digit.
    if (piece->currentType == ItemsTypes::BOMB) return "*";
    // Takes off the base that Place adds, so an ingredient whose COLOR is the base plus 2 prints
    // as "i2".
    if (piece->currentType == ItemsTypes::INGREDIENT) return std::string("i").append(std::to_string(piece->COLOR - Item::ingredientColorBase));
    std::string token = std::to_string(piece->COLOR);
    switch (piece->currentType) {
        case ItemsTypes::VERTICAL_STRIPPED: token += 'v'; break;
        case ItemsTypes::HORIZONTAL_STRIPPED: token += 'h'; break;
        case ItemsTypes::PACKAGE: token += 'p'; break;
        // Any other kind prints as the bare colour digit.
        default: break;
    }
    return token;
}

std::string BoardNotation::Print(const LevelManager& level) {
    std::string out = "cells:\n";
    AppendGrid(out, level, [](const Square* cell) { return CellToken(cell); });
    out += "pieces:\n";
    AppendGrid(out, level, [](const Square* cell) { return PieceToken(cell ? cell->Piece() : nullptr); });
    return out;
}

// The special tokens are matched first, so the checks after them deal only with a colour digit and
// an optional kind letter. An ingredient keeps its plain number, 1 or 2, as its colour here; Place
// adds the base.
PiecePlacement BoardNotation::ParsePiece(std::string_view token) {
    if (token == "-") return {};
    if (token == "*") return {false, Item::bombColor, ItemsTypes::BOMB};
    if (token == "i1" || token == "i2") return {false, token[1] - '0', ItemsTypes::INGREDIENT};
    // The empty test must come before token[0] is read. "7" and "3vh" fail here, while "3x" passes
    // and is refused by the switch below.
    if (token.empty() || token.size() > 2 || token[0] < '0' || token[0] > '5') {
        throw std::invalid_argument("'" + std::string(token) + "' is not a piece: write a colour 0-5 with an optional v, h or p, or *, i1, i2, -");
    }
    PiecePlacement piece{false, token[0] - '0', ItemsTypes::NONE};
    if (token.size() == 2) {
        switch (token[1]) {
            case 'v': piece.kind = ItemsTypes::VERTICAL_STRIPPED; break;
            case 'h': piece.kind = ItemsTypes::HORIZONTAL_STRIPPED; break;
            case 'p': piece.kind = ItemsTypes::PACKAGE; break;
            default: throw std::invalid_argument("'" + std::string(token) + "': the kind after the colour is v, h or p");
        }
    }
    return piece;
}

// Reads line by line and appends the tokens in reading order, which makes the result row-major.
// The rows Print writes under "pieces:" use the same tokens, but its heading lines are not
// accepted.
std::vector<PiecePlacement> BoardNotation::ParsePieces(std::string_view text, int cols, int rows) {
    std::vector<PiecePlacement> layout;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // On a last line without '\n', end is npos and substr takes all that remains.
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the source text.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // Rows accepted so far each hold exactly cols tokens, so this trips on the first surplus
        // row before its tokens are read. On a 9 by 9 board, 81 tokens are stored when a tenth row
        // arrives.
        if (static_cast<int>(layout.size()) >= cols * rows) throw std::invalid_argument(where + "more rows than the board's " + std::to_string(rows));
        int count = 0;
        std::string_view rest = line;
        // The rest still starts with the blank that ended the last token; trimming at the top of
        // each turn removes it and also ends the loop on trailing blanks.
        while (!(rest = Trim(rest)).empty()) {
            const size_t gap = rest.find_first_of(" \t");
            const std::string_view token = rest.substr(0, gap);
            rest = gap == std::string_view::npos ? std::string_view{} : rest.substr(gap);
            try {
                layout.push_back(ParsePiece(token));
            } catch (const std::invalid_argument& fault) {
                throw std::invalid_argument(where + fault.what());
            }
            ++count;
        }
        if (count != cols) {
            throw std::invalid_argument(where + std::to_string(count) + " pieces where the board has " + std::to_string(cols) + " columns");
        }
    }
    // Surplus rows have thrown already, so only missing ones get here. The division is exact
    // because the rows are full: 72 tokens on 9 columns are reported as 8 rows.
    if (static_cast<int>(layout.size()) != cols * rows) {
        throw std::invalid_argument(std::to_string(layout.size() / static_cast<size_t>(cols)) + " rows where the board has " + std::to_string(rows));
    }
    return layout;
}

// Works in two passes with a zero-length step between them: the first checks the layout and makes
// missing pieces, the second gives the pieces their colour and kind and removes surplus ones.
void BoardNotation::Place(LevelManager& level, const std::vector<PiecePlacement>& layout) {
    World& world = level.world();
    bool made = false;
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            // at() throws std::out_of_range when the layout is shorter than the board. The second
            // pass visits the same indices and can use plain indexing.
            const PiecePlacement& wanted = layout.at(static_cast<size_t>(col + row * level.maxCols));
            Square* cell = level.GetSquare(col, row);
            // Checked even where a piece already stands. Holes, solid, thriving and indestructible
            // cells accept only "-", while a cage may hold a piece.
            if (!wanted.empty && (!cell || !cell->CanGoInto())) {
                throw std::invalid_argument("cell (" + std::to_string(col) + "," + std::to_string(row) + ") holds no piece");
            }
            if (!cell || cell->Piece() || wanted.empty) continue;
            // GenItem stands left of || so that it runs for each missing piece; the other way
            // round, the first success would skip the later calls. Passing false makes the piece
            // without the raised start of a falling one.
            made = cell->GenItem(false) != nullptr || made;
        }
    }
    // New pieces take their first frame before they are dressed, or it would recolour them.
    if (made) world.Step(0);
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            const PiecePlacement& wanted = layout[static_cast<size_t>(col + row * level.maxCols)];
            Square* cell = level.GetSquare(col, row);
            Item* piece = cell ? cell->Piece() : nullptr;
            if (!piece) continue;
            if (wanted.empty) {
                // Destruction is deferred, so the links between cell and piece are cut in both
                // directions first; otherwise the cell would still report the piece until it is
                // gone.
                cell->item = nullptr;
                piece->square = nullptr;
                world.Destroy(piece->gameObject());
                continue;
            }
            // Ingredients are stored with their colour shifted by the base, so "i1" becomes the
            // base plus 1. Other kinds keep the parsed colour.
            piece->COLOR = wanted.kind == ItemsTypes::INGREDIENT ? Item::ingredientColorBase + wanted.color : wanted.color;
            piece->coloured = true;
            piece->currentType = piece->debugType = wanted.kind;
            piece->nextType = ItemsTypes::NONE;
            piece->ShowPictureOfKind(wanted.kind);
        }
    }
}

// Pieces are listed in the order of the run, column before row, as in "(3,0) (4,0)". A piece that
// no longer has a cell shows as "(?)".
std::string BoardNotation::RunText(const std::vector<Item*>& run) {
    std::string out;
    for (const Item* piece : run) {
        const Square* cell = piece->Cell();
        if (!out.empty()) out += ' ';
        if (!cell) {
            out += "(?)";
            continue;
        }
        out.append("(").append(std::to_string(cell->col)).append(",").append(std::to_string(cell->row)).append(")");
    }
    return out;
}

}  // namespace sugarloop
