/*
 * Runs cascades to their end on 5×5 boards and checks where pieces land, when ingredients leave
 * and when thriving blocks spread. FindMatches starts a cascade and Settle lets it come to rest.
 * Where the pieces matter, Place lays them out first: the 4s and 5s alternate so that they form no
 * run, and the 0s are the run to be cleared. Handles follow single pieces, since a cell's occupant
 * changes on the way.
 */
#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

int CountCells(const LevelManager& level, SquareTypes type) {
    int n = 0;
    for (const Square* cell : level.squaresArray) n += cell->type == type;
    return n;
}

TEST(Cascade, PieceFallsAcrossAHole) {
    BoardFixture fixture(LevelText({"10 10 10 10 10", "10 10 10 10 10", "10 10 00 10 10", "10 10 10 10 10", "10 10 10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 1 4 5\n4 5 - 5 4\n5 0 0 0 5\n4 5 4 5 4\n");
    Handle<Item> above(fixture.board.PieceAt(2, 1)), top(fixture.board.PieceAt(2, 0));
    fixture.board.level().FindMatches();
    ASSERT_TRUE(fixture.board.Settle());
    // Refills may match and take a tracked piece with them, so both handles are checked before
    // they are used.
    ASSERT_TRUE(above && top);
    // Clearing row 3 opens the cell below the hole. The piece from row 1 passes the hole at row 2
    // and lands there, the top piece moves down to row 1, and a new one fills row 0.
    EXPECT_EQ(above->Cell(), fixture.board.Cell(2, 3));
    EXPECT_EQ(top->Cell(), fixture.board.Cell(2, 1));
    EXPECT_EQ(fixture.board.PieceAt(2, 2), nullptr);
    EXPECT_NE(fixture.board.PieceAt(2, 0), nullptr);
}

TEST(Cascade, GapUnderAnIndestructibleBlockIsReachedDiagonally) {
    BoardFixture fixture(LevelText({"10 10 16 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    // Once the three 0s are gone, column 2 has one piece left, the 5 from row 1. Two filled cells
    // at its bottom therefore prove that at least one piece came in from a neighbouring column.
    fixture.Place("4 5 - 5 4\n5 4 5 4 5\n4 5 0 5 4\n5 4 0 4 5\n4 5 0 5 4\n");
    LevelManager& level = fixture.board.level();
    level.FindMatches();
    ASSERT_TRUE(fixture.board.Settle());
    // No new piece appears under the block; the bottom of its column is filled from the sides.
    EXPECT_NE(fixture.board.PieceAt(2, 4), nullptr) << fixture.Pieces();
    EXPECT_NE(fixture.board.PieceAt(2, 3), nullptr) << fixture.Pieces();
    // Right under the block a slide would need the block's own cell to be free: it stays open.
    EXPECT_EQ(fixture.board.PieceAt(2, 1), nullptr) << fixture.Pieces();
    for (const Item* piece : level.GetAllItems()) EXPECT_FALSE(piece->falling);
}

TEST(Cascade, CagedPieceFallsOutAndTheCageCatchesTheNext) {
    BoardFixture fixture(LevelText({"10 10 10 10 10", "10 10 13 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 1 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    Handle<Item> caged(fixture.board.PieceAt(2, 1));
    fixture.board.level().FindMatches();
    ASSERT_TRUE(fixture.board.Settle());
    ASSERT_TRUE(caged);
    // The run under the cage cleared cell (2, 2), one row below the caged piece.
    EXPECT_EQ(caged->Cell(), fixture.board.Cell(2, 2));
    const Square* cage = fixture.board.Cell(2, 1);
    EXPECT_EQ(cage->type, SquareTypes::WIREBLOCK);
    ASSERT_NE(cage->Piece(), nullptr);
    // The new occupant cannot be dragged out.
    const std::string before = fixture.Pieces();
    fixture.board.Swipe(2, 1, SwipeDirection::Left);
    fixture.board.Settle();
    EXPECT_EQ(fixture.Pieces(), before);
}

TEST(Cascade, IngredientLeavesAtTheBottomWithoutARun) {
    const std::string text = OpenLevel(5, 5, "MODE 2\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1/2/3\nCOLLECT COUNT 1/0\nCOLLECT ITEMS 1/0\n");
    BoardFixture fixture(text);
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 i1 5 4\n");
    Handle<Item> ingredient(fixture.board.PieceAt(2, 4));
    LevelManager& level = fixture.board.level();
    level.FindMatches();
    // Waits only until the ingredient is gone, not until the board rests: the refill could form a
    // run and add to the score read next.
    ASSERT_TRUE(fixture.board.world().AdvanceUntil([&] { return !ingredient; }, 3));
    // Collected with its score, before anything else was matched.
    EXPECT_EQ(level.Score, 10);
    ASSERT_TRUE(fixture.board.Settle());
    EXPECT_NE(fixture.board.PieceAt(2, 4), nullptr);
}

TEST(Cascade, IngredientFallsToTheBottomAndLeaves) {
    const std::string text = OpenLevel(5, 5, "MODE 2\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1/2/3\nCOLLECT COUNT 1/0\nCOLLECT ITEMS 1/0\n");
    BoardFixture fixture(text);
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 i1 4 5\n4 0 0 0 4\n");
    Handle<Item> ingredient(fixture.board.PieceAt(2, 3));
    fixture.board.level().FindMatches();
    // A single FindMatches has to do for both steps: clearing the run lets the ingredient drop
    // from row 3 to row 4, and the same cascade then collects it.
    ASSERT_TRUE(fixture.board.Settle());
    EXPECT_FALSE(ingredient);
}

// Cascades with no run: each ends with a chance for the thriving block to spread.
int SettleEmptyCascades(BoardFixture& fixture, int times) {
    LevelManager& level = fixture.board.level();
    int grown = 0;
    for (int i = 0; i < times; ++i) {
        const int before = CountCells(level, SquareTypes::THRIVING);
        level.FindMatches();
        EXPECT_TRUE(fixture.board.Settle());
        const int after = CountCells(level, SquareTypes::THRIVING);
        EXPECT_LE(after - before, 1) << "one cell at most per cascade";
        // This adds the net change, so a thriving block that broke would lower the total.
        grown += after - before;
    }
    return grown;
}

TEST(Cascade, ThrivingSpreadsOneCellAtATime) {
    // The seed is fixed because spreading is a matter of chance; with it, twelve cascades must
    // bring at least one new cell.
    BoardFixture fixture(LevelText({"10 10 10 10 10", "10 10 10 10 10", "10 10 17 10 10", "10 10 10 10 10", "10 10 10 10 10"}), 9);
    ASSERT_TRUE(fixture.loaded);
    EXPECT_GT(SettleEmptyCascades(fixture, 12), 0);
    for (const Square* cell : fixture.board.level().squaresArray) {
        if (cell->type == SquareTypes::THRIVING) {
            EXPECT_EQ(cell->Piece(), nullptr);
        }
    }
}

TEST(Cascade, ThrivingAmongBlocksNeverSpreads) {
    BoardFixture fixture(LevelText({"10 10 10 10 10", "10 10 20 10 10", "10 20 17 20 10", "10 10 20 10 10", "10 10 10 10 10"}), 9);
    ASSERT_TRUE(fixture.loaded);
    // The four direct neighbours are all blocks while the diagonal cells are plain, so the 0 also
    // shows that thriving does not spread diagonally.
    EXPECT_EQ(SettleEmptyCascades(fixture, 12), 0);
}

TEST(Cascade, NoSpreadAfterAThrivingBlockBroke) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        BoardFixture fixture(LevelText({"10 17 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 17 10", "10 10 10 10 10"}), seed);
        ASSERT_TRUE(fixture.loaded);
        // The run in row 1 passes right under the thriving block at (1, 0) and breaks it. The one
        // at (3, 3) touches no cell of the run and survives.
        fixture.Place("4 - 4 5 4\n0 0 0 4 5\n4 5 4 5 4\n5 4 5 - 5\n4 5 4 5 4\n");
        LevelManager& level = fixture.board.level();
        level.FindMatches();
        ASSERT_TRUE(fixture.board.Settle());
        // Two blocks less the broken one leave 1; had the survivor spread in the same cascade,
        // there would be 2. Twelve seeds are tried because a single one might not have spread
        // anyway.
        EXPECT_EQ(CountCells(level, SquareTypes::THRIVING), 1) << "seed " << seed;
    }
}

TEST(Cascade, ReleasesTheDragLockAndFindsAMove) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    LevelManager& level = fixture.board.level();
    // Set by hand, as no swipe starts this cascade; its end has to clear the lock or the player
    // could not move again.
    level.dragBlocked = true;
    level.FindMatches();
    ASSERT_TRUE(fixture.board.Settle());
    EXPECT_FALSE(level.dragBlocked);
    EXPECT_TRUE(fixture.Runs().empty());
}

}  // namespace
}  // namespace sugarloop::testing
