/*
 * Compares the board's run search with a slow, direct walk over the same random boards. Each
 * layout gets random flags on its pieces, then both searches answer for three direction settings
 * and five minimum lengths. The runs must agree in order and piece by piece, and so must the list
 * of explored pieces, because that list decides which cells are skipped as starting points. Both
 * sides read the same board, so piece pointers can be compared directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/BoardFixture.h"
#include "support/RandomLevel.h"

namespace sugarloop::testing {
namespace {

// The board search as the rules state it, walking the pieces of the cells one by one: the
// reference the fast search has to agree with, run for run, piece for piece.
class PlainRunSearch {
public:
    explicit PlainRunSearch(const LevelManager& level) : level(level) {}

    // Explored pieces are skipped only as starting points. Walk may still collect them, which is
    // how a crossing piece ends up in both its row and its column.
    std::vector<std::vector<Item*>> Runs(FindSeparating separating, int matches) {
        explored.clear();
        std::vector<std::vector<Item*>> runs;
        for (int col = 0; col < level.maxCols; ++col) {
            for (int row = 0; row < level.maxRows; ++row) {
                const Square* cell = level.GetSquare(col, row);
                if (!cell || (cell->Piece() && Explored(cell->Piece()))) continue;
                std::vector<Item*> run = Around(col, row, separating, matches);
                // With a minimum of 0 even an empty run passes, so a cell without a piece adds an
                // empty entry that the board search must report too.
                if (static_cast<int>(run.size()) >= matches) runs.push_back(run);
            }
        }
        return runs;
    }

    // The pieces explored, in the order they were first met.
    std::vector<Item*> explored;

private:
    bool Explored(const Item* piece) const { return std::find(explored.begin(), explored.end(), piece) != explored.end(); }

    void Walk(int col, int row, int color, std::vector<Item*>& run, FindSeparating separating) const {
        const Square* cell = level.GetSquare(col, row);
        Item* piece = cell ? cell->Piece() : nullptr;
        if (!piece || piece->destroying || piece->COLOR != color || piece->currentType == ItemsTypes::INGREDIENT) return;
        // Stops the recursion from turning back to the piece it came from. It also ends a column
        // walk at once when its starting piece is already in a kept row.
        if (std::find(run.begin(), run.end(), piece) != run.end()) return;
        // An old piece ends the walk here, so new pieces beyond it are not reached.
        if (level.onlyFalling && !piece->justCreatedItem) return;
        run.push_back(piece);
        if (separating == FindSeparating::VERTICAL) {
            Walk(col, row - 1, color, run, separating);
            Walk(col, row + 1, color, run, separating);
        } else if (separating == FindSeparating::HORIZONTAL) {
            Walk(col - 1, row, color, run, separating);
            Walk(col + 1, row, color, run, separating);
        }
    }

    std::vector<Item*> Around(int col, int row, FindSeparating separating, int matches) {
        std::vector<Item*> run;
        Item* piece = level.GetSquare(col, row)->Piece();
        if (!piece) return run;
        const auto walk = [&](FindSeparating direction) {
            const size_t before = run.size();
            Walk(col, row, piece->COLOR, run, direction);
            // Marked before the length check, so pieces of a short row that is then dropped still
            // lose their turn as starting points.
            for (size_t i = before; i < run.size(); ++i) {
                if (!Explored(run[i])) explored.push_back(run[i]);
            }
            // Emptying a short row lets the column walk begin afresh; with the starting piece
            // still in the run, that walk would stop at once.
            if (static_cast<int>(run.size()) < matches) run.clear();
        };
        if (separating != FindSeparating::VERTICAL) walk(FindSeparating::HORIZONTAL);
        // In an L with its corner at (0,0), the row is kept and this adds nothing. The column is
        // found later from (0,1), corner included.
        if (separating != FindSeparating::HORIZONTAL) walk(FindSeparating::VERTICAL);
        return run;
    }

    // Held by reference, so the level must outlive the search.
    const LevelManager& level;
};

std::string Describe(const std::vector<std::vector<Item*>>& runs) {
    std::string out;
    for (const auto& run : runs) out += BoardNotation::RunText(run) + "\n";
    return out;
}

// Three colours make runs, crossings and short runs common.
TEST(RandomBoards, TheBoardSearchAgreesWithThePlainWalk) {
    std::mt19937 rng(20);
    // About one piece in twenty is marked as being destroyed, and about three layouts in ten
    // search new pieces only.
    std::bernoulli_distribution destroying(0.05), justCreated(0.6), onlyFalling(0.3);
    size_t runsSeen = 0;
    for (int board = 0; board < 12; ++board) {
        BoardFixture fixture(RandomLevel(rng), static_cast<uint32_t>(board + 1));
        ASSERT_TRUE(fixture.loaded);
        LevelManager& level = fixture.board.level();
        for (int layout = 0; layout < 20; ++layout) {
            fixture.Place(RandomPieces(level, 3, rng));
            for (Item* piece : level.GetAllItems()) {
                piece->destroying = destroying(rng);
                piece->justCreatedItem = justCreated(rng);
            }
            level.onlyFalling = onlyFalling(rng);
            for (const FindSeparating separating : {FindSeparating::NONE, FindSeparating::HORIZONTAL, FindSeparating::VERTICAL}) {
                // With a minimum of 1, a piece that can join a run always keeps its row, so under
                // NONE its column walk adds nothing.
                for (const int matches : {0, 1, 2, 3, 4}) {
                    PlainRunSearch plain(level);
                    const auto expected = plain.Runs(separating, matches);
                    const auto& found = level.GetMatches(separating, matches);
                    ASSERT_EQ(found, expected) << "board " << board << ", layout " << layout << ", separating "
                                               << static_cast<int>(separating) << ", matches " << matches << "\n"
                                               << BoardNotation::Print(level) << "found:\n" << Describe(found)
                                               << "expected:\n" << Describe(expected);
                    ASSERT_EQ(level.countedSquares, plain.explored);
                    runsSeen += found.size();
                }
            }
            // Undone before the next layout is placed; justCreatedItem needs no reset, as it is
            // drawn again for each piece.
            for (Item* piece : level.GetAllItems()) piece->destroying = false;
            level.onlyFalling = false;
        }
    }
    // The boards are dense enough in runs for the comparison to mean something.
    EXPECT_GT(runsSeen, 1000u);
}

}  // namespace
}  // namespace sugarloop::testing
