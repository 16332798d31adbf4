/*
 * Checks what the grid answers about itself: lookup by column and row, neighbours, the cells
 * around a corner, where pieces may enter or leave, and where ingredients start. Columns come
 * first in every lookup and row 0 is the top. No match is started, so the boards are read as
 * loading left them.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

TEST(BoardQueries, GridIndexAndNeighbours) {
    BoardFixture fixture(OpenLevel(9, 9));
    ASSERT_TRUE(fixture.loaded);
    const LevelManager& level = fixture.board.level();
    // Squares are stored row by row: index 8 ends the first row of nine and index 9 starts the
    // second.
    EXPECT_EQ(level.squaresArray[8], level.GetSquare(8, 0));
    EXPECT_EQ(level.squaresArray[9], level.GetSquare(0, 1));
    EXPECT_EQ(level.GetSquare(-1, 0), nullptr);
    // The third argument clamps to the board instead of returning null, so (12, 20) becomes (8,
    // 8).
    EXPECT_EQ(level.GetSquare(-1, 0, true), level.GetSquare(0, 0));
    EXPECT_EQ(level.GetSquare(12, 20, true), level.GetSquare(8, 8));

    Square* corner = level.GetSquare(0, 0);
    EXPECT_EQ(corner->GetNeighborLeft(false), nullptr);
    EXPECT_EQ(corner->GetNeighborLeft(true), corner);
    EXPECT_EQ(corner->GetNeighborTop(false), nullptr);
    EXPECT_EQ(corner->GetNeighborRight(), level.GetSquare(1, 0));
    EXPECT_EQ(corner->GetNeighborBottom(), level.GetSquare(0, 1));
    // The order counts in this comparison: below comes before right, and neighbours off the board
    // are left out.
    EXPECT_EQ(corner->GetAllNeghbors(), (std::vector<Square*>{level.GetSquare(0, 1), level.GetSquare(1, 0)}));
}

TEST(BoardQueries, ItemsAroundACornerRepeatTheClampedCells) {
    BoardFixture fixture(OpenLevel(4, 4));
    ASSERT_TRUE(fixture.loaded);
    const LevelManager& level = fixture.board.level();
    std::map<const Item*, int> seen;
    for (const Item* piece : level.GetItemsAround(level.GetSquare(0, 0))) ++seen[piece];
    // The columns -1, 0, 1 clamp to 0, 0, 1, and the rows likewise. The corner is therefore met 2
    // × 2 = 4 times, its side neighbours twice and the diagonal once, nine visits in all.
    EXPECT_EQ(seen[fixture.board.PieceAt(0, 0)], 4);
    EXPECT_EQ(seen[fixture.board.PieceAt(1, 0)], 2);
    EXPECT_EQ(seen[fixture.board.PieceAt(0, 1)], 2);
    EXPECT_EQ(seen[fixture.board.PieceAt(1, 1)], 1);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(BoardQueries, ObstaclesDecideWherePiecesGo) {
    BoardFixture fixture(LevelText({"10 16 13 14", "10 10 10 10", "10 10 10 10", "00 10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    const Square* cage = fixture.board.Cell(2, 0);
    const Square* solid = fixture.board.Cell(3, 0);
    EXPECT_TRUE(cage->CanGoInto());
    EXPECT_FALSE(cage->CanGoOut());
    EXPECT_FALSE(solid->CanGoInto());
    EXPECT_TRUE(solid->CanGoOut());
    // Everything under an indestructible block is fed from the side only.
    EXPECT_TRUE(fixture.board.Cell(1, 1)->IsHaveSolidAbove());
    EXPECT_TRUE(fixture.board.Cell(1, 3)->IsHaveSolidAbove());
    EXPECT_FALSE(fixture.board.Cell(0, 2)->IsHaveSolidAbove());
    EXPECT_EQ(fixture.board.Cell(0, 3)->type, SquareTypes::NONE);
    EXPECT_EQ(fixture.board.Cell(0, 3)->GenItem(false), nullptr);
}

TEST(BoardQueries, IngredientsNeverStartInTheBottomRow) {
    const std::string text = OpenLevel(6, 6, "MODE 2\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT COUNT 30/30\nCOLLECT ITEMS 1/2\n");
    int ingredients = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        BoardFixture fixture(text, seed);
        ASSERT_TRUE(fixture.loaded);
        for (const Item* piece : fixture.board.level().GetAllItems()) {
            if (piece->currentType != ItemsTypes::INGREDIENT) continue;
            ++ingredients;
            ASSERT_NE(piece->Cell(), nullptr);
            // Six rows make row 5 the bottom one.
            EXPECT_LT(piece->Cell()->row, 5) << "seed " << seed;
        }
    }
    // Without this the test would also pass if no ingredient ever appeared.
    EXPECT_GT(ingredients, 0);
}

}  // namespace
}  // namespace sugarloop::testing
