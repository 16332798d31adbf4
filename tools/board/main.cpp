// sugarloop-board: builds a level's board headlessly and shows it, its runs, or a swap's outcome.

#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "board/AI.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/BoardLegend.h"
#include "level/BoardNotation.h"
#include "scene/HeadlessBoard.h"
#include "level/LevelManager.h"
#include "scene/LevelSimulation.h"
#include "platform/Logging.h"
#include "../common/NumberOption.h"
#include "../common/SwipeNames.h"
#include "../common/ToolMain.h"

namespace {

using sugarloop::tools::NumberOption;
using sugarloop::tools::ReadFile;

using sugarloop::BoardNotation;
using sugarloop::HeadlessBoard;
using sugarloop::Item;
using sugarloop::LevelManager;
using sugarloop::SwipeDirection;

constexpr std::string_view usage =
    "usage: sugarloop-board show LEVELFILE [--seed N] [--pieces FILE] [--json]\n"
    "       sugarloop-board swap LEVELFILE [--seed N] [--pieces FILE] --at COL,ROW --dir left|right|up|down [--json]\n"
    "       sugarloop-board hint LEVELFILE [--seed N] [--pieces FILE] [--json]\n"
    "       sugarloop-board --help | --version\n"
    "\n"
    "show  builds the level's board as the game does (seeded fill, or the pieces of FILE) and\n"
    "      prints its cells, its pieces, a legend of the tokens on it and the runs of three or\n"
    "      more.\n"
    "swap  then drags the piece at COL,ROW (0-based, from the top left) one cell, runs the clock\n"
    "      until the board is still, and prints the board, score, moves left and whether the\n"
    "      swap was accepted.\n"
    "hint  prints the move the move search finds: its three pieces and which piece to drag\n"
    "      where (\"drag (2,1) up to (2,0)\"), or that there is none.\n"
    "The text formats are described in docs/board-notation.md.\n";

// The command line after parsing. The optional members stay empty when their flag is absent, which
// lets ParseOptions tell a missing --at or --dir from a given one.
struct Options {
    std::string command;
    std::string levelFile;
    uint32_t seed = 1;
    std::optional<std::string> piecesFile;
    bool json = false;
    std::optional<std::pair<int, int>> at;
    std::optional<SwipeDirection> direction;
};

// Takes the command and level file by position, then the flags in whatever order they come. Bad
// input is thrown as invalid_argument, so Run receives only a known command. A repeated flag
// overwrites its earlier value.
Options ParseOptions(std::span<char*> args) {
    if (args.size() < 2) throw std::invalid_argument("a command and a level file are needed");
    Options options;
    options.command = args[0];
    options.levelFile = args[1];
    if (options.command != "show" && options.command != "swap" && options.command != "hint") throw std::invalid_argument("unknown command '" + options.command + "'");
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string flag = args[i];
        // Moves i on to the value it returns, so the loop does not read that value as a flag. With
        // "--seed 5" at index 2 it returns args[3], and the loop goes on at index 4. A flag at the
        // very end throws.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
            return args[++i];
        };
        if (flag == "--json") {
            options.json = true;
        } else if (flag == "--seed") {
            options.seed = NumberOption<uint32_t>("--seed", value());
        } else if (flag == "--pieces") {
            options.piecesFile = value();
        } else if (flag == "--at") {
            const std::string at = value();
            const size_t comma = at.find(',');
            if (comma == std::string::npos) throw std::invalid_argument("--at wants COL,ROW, not '" + at + "'");
            // Split at the first comma: "3,5" gives column 3 and row 5. For "1,2,3" the second
            // part is "2,3", which is left to NumberOption to judge.
            options.at = {NumberOption("--at", at.substr(0, comma), 0), NumberOption("--at", at.substr(comma + 1), 0)};
        } else if (flag == "--dir") {
            const std::string dir = value();
            options.direction = sugarloop::tools::SwipeFromName(dir);
            if (!options.direction) throw std::invalid_argument("--dir is left, right, up or down, not '" + dir + "'");
        } else {
            throw std::invalid_argument("unknown option '" + flag + "'");
        }
    }
    // Checked after the loop because the two flags may come in either order. Run dereferences both
    // for a swap and relies on this check; show and hint accept the flags but do not use them.
    if (options.command == "swap" && (!options.at || !options.direction)) throw std::invalid_argument("swap needs --at and --dir");
    return options;
}

// Builds an array of rows, so a token is found at [row][col], the reverse of GetSquare's (col,
// row). A position without a square still gets a token, made from a null pointer, which keeps the
// rows equally long.
nlohmann::json Grid(const LevelManager& level, bool pieces) {
    nlohmann::json rows = nlohmann::json::array();
    for (int row = 0; row < level.maxRows; ++row) {
        nlohmann::json line = nlohmann::json::array();
        for (int col = 0; col < level.maxCols; ++col) {
            const sugarloop::Square* cell = level.GetSquare(col, row);
            line.push_back(pieces ? BoardNotation::PieceToken(cell ? cell->Piece() : nullptr) : BoardNotation::CellToken(cell));
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

// Turns each run into a list of [col, row] pairs. A piece that is on no cell has no position to
// give and is left out, so a list can be shorter than its run.
nlohmann::json RunsJson(const std::vector<std::vector<Item*>>& runs) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& run : runs) {
        nlohmann::json cells = nlohmann::json::array();
        for (const Item* piece : run) {
            if (const sugarloop::Square* cell = piece->Cell()) cells.push_back({cell->col, cell->row});
        }
        out.push_back(std::move(cells));
    }
    return out;
}

// Builds the board, lays out the given pieces, carries out the command, and fills the JSON and the
// text side by side so that one of them can be printed at the end. A level that does not load
// returns 1 with its fault on standard error; other failures are thrown to the caller.
int Run(const Options& options) {
    // Nobody sees this board: it is played without cosmetics.
    HeadlessBoard board(options.seed, sugarloop::Cosmetics::Hidden);
    if (!board.Load(ReadFile(options.levelFile))) {
        const auto& read = board.level().lastRead;
        std::cerr << options.levelFile << ":" << read.stoppedAtLine.value_or(0) << ": " << read.fault << "\n";
        return 1;
    }
    if (!board.Settle()) throw std::runtime_error("the board did not come to rest after it was built");
    LevelManager& level = board.level();
    if (options.piecesFile) {
        // The pieces go on only after the built board has come to rest, and no clock runs
        // afterwards for show and hint. Runs among the placed pieces are therefore still there to
        // be listed.
        BoardNotation::Place(level, BoardNotation::ParsePieces(ReadFile(*options.piecesFile), level.maxCols, level.maxRows));
    }

    nlohmann::json out;
    std::ostringstream text;
    if (options.command == "hint") {
        // The hinted move leaves its pieces in the move search's list.
        const auto drag = sugarloop::LevelSimulation::HintedMove();
        nlohmann::json pieces = nlohmann::json::array();
        std::vector<Item*> move;
        if (drag) {
            for (const auto& piece : sugarloop::AI::THIS->nextMoveItems) {
                // An entry in the list may no longer lead to a piece, or its piece may have no
                // cell; such entries are skipped, so the JSON and the text name the same pieces.
                if (Item* p = piece.Get(); p && p->Cell()) {
                    pieces.push_back({p->Cell()->col, p->Cell()->row});
                    move.push_back(p);
                }
            }
        }
        // Without a move the key is still written, as null, so a reader of the JSON finds "move"
        // and "drag" in both cases.
        out["move"] = drag ? pieces : nlohmann::json(nullptr);
        if (!drag) {
            out["drag"] = nullptr;
            text << "no move\n";
        } else {
            const auto [toCol, toRow] = HeadlessBoard::Neighbour(drag->col, drag->row, drag->direction);
            const std::string_view direction = sugarloop::tools::SwipeName(drag->direction);
            out["drag"] = {{"from", {drag->col, drag->row}}, {"direction", direction}, {"to", {toCol, toRow}}};
            text << "move: " << BoardNotation::RunText(move) << "\ndrag (" << drag->col << "," << drag->row << ") " << direction << " to ("
                 << toCol << "," << toRow << ")\n";
        }
        std::cout << (options.json ? out.dump(2) + "\n" : text.str());
        return 0;
    }
    if (options.command == "swap") {
        // Read before the swipe, because acceptance is judged by whether this number has changed
        // once the board is done moving. A swap that leaves it as it was is reported as not
        // accepted.
        const int movesBefore = level.moveID;
        const auto [col, row] = *options.at;
        if (!board.Swipe(col, row, *options.direction)) throw std::invalid_argument("no piece at " + std::to_string(col) + "," + std::to_string(row));
        // Unlike after the build, a board that keeps moving is no error here: the result is still
        // printed, with "settled" false and a line in the text.
        const bool settled = board.Settle();
        const bool accepted = level.moveID != movesBefore;
        out["accepted"] = accepted;
        out["settled"] = settled;
        out["score"] = level.Score;
        out["movesLeft"] = level.Limit;
        // The match passes of the last cascade that found runs: a compliment needs more than two.
        out["combo"] = level.lastCascadePasses;
        text << "accepted: " << (accepted ? "yes" : "no") << "\nscore: " << level.Score << "\nmoves left: " << level.Limit
             << "\ncascade passes: " << level.lastCascadePasses << "\n";
        if (!settled) text << "the board was still moving when the clock stopped\n";
    }

    // Shared by show and swap. After a swap the grids and runs describe the board as the swap left
    // it, not as it was loaded.
    const auto runs = level.GetMatches(sugarloop::FindSeparating::NONE, 3);
    out["cells"] = Grid(level, false);
    out["pieces"] = Grid(level, true);
    out["runs"] = RunsJson(runs);
    text << BoardNotation::Print(level) << sugarloop::BoardLegend::Describe(level) << "runs:";
    if (runs.empty()) text << " none";
    text << "\n";
    for (const auto& run : runs) text << "  " << BoardNotation::RunText(run) << "\n";
    if (options.piecesFile) {
        // Asked only for a board given by --pieces, and only with the horizontal runs, so the
        // answer can differ from what the full run list suggests.
        const bool package = level.CheckExtraPackage(level.GetMatches(sugarloop::FindSeparating::HORIZONTAL, 3));
        out["extraPackage"] = package;
        text << "extra package: " << (package ? "yes" : "no") << "\n";
    }
    std::cout << (options.json ? out.dump(2) + "\n" : text.str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Log lines go to standard error, which keeps standard output to the result alone, so --json
    // can be piped into a parser.
    sugarloop::Logging::ToStandardError(spdlog::level::warn);
    return sugarloop::tools::ToolMain("sugarloop-board", usage, argc, argv, ParseOptions, Run);
}
