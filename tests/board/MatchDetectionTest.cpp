/*
 * Checks which runs of equal colour a board search reports on small hand-drawn layouts. Each table
 * case is placed on a fresh board, searched with the case's direction setting and compared as
 * text, with positions written as (column,row) from the top left. The same board then goes through
 * the package check, which takes a list of runs and leaves its pick in lastDraggedItem. Two
 * further tests set flags on pieces already placed, to show which pieces a search leaves out.
 */
#include <gtest/gtest.h>

#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

struct RunCase {
    const char* name;
    const char* pieces;
    // NONE looks for rows and columns; the other values limit the case's own search to one
    // direction.
    FindSeparating separating;
    // Order matters twice, between runs and inside each run. In the tee, the column is met from
    // (1,1), then upwards, then downwards, so it reads (1,1) (1,0) (1,2).
    std::vector<std::string> runs;
    // The piece the package check picks, when it holds.
    const char* crossing;
};

// 5×5 layouts on a chequer of colours 4 and 5, which holds no run of its own.
const RunCase runCases[] = {
    {"RowOfThreeWithAFourthUnderItsMiddle",
     "4 5 4 5 4\n"
     "5 4 5 4 5\n"
     "0 0 0 5 4\n"
     "5 0 5 4 5\n"
     "4 5 4 5 4\n",
     FindSeparating::NONE, {"(0,2) (1,2) (2,2)"}, nullptr},
    {"TeeGivesTwoRunsSharingTheCrossing",
     "0 0 0 5 4\n"
     "5 0 5 4 5\n"
     "4 0 4 5 4\n"
     "5 4 5 4 5\n"
     "4 5 4 5 4\n",
     FindSeparating::NONE, {"(0,0) (1,0) (2,0)", "(1,1) (1,0) (1,2)"}, "(1,0)"},
    {"ColourBombBetweenTwoPairs",
     "0 0 * 0 0\n"
     "5 4 5 4 5\n"
     "4 5 4 5 4\n"
     "5 4 5 4 5\n"
     "4 5 4 5 4\n",
     FindSeparating::NONE, {}, nullptr},
    {"IngredientSplitsAColumn",
     "0 5 4 5 4\n"
     "0 4 5 4 5\n"
     "i1 5 4 5 4\n"
     "0 4 5 4 5\n"
     "0 5 4 5 4\n",
     FindSeparating::NONE, {}, nullptr},
    {"StripesAndPackagesJoinTheirColour",
     "4 5 4 5 4\n"
     "5 4 5 4 5\n"
     "4 1v 1 1p 4\n"
     "5 4 5 4 5\n"
     "4 5 4 5 4\n",
     FindSeparating::NONE, {"(1,2) (2,2) (3,2)"}, nullptr},
    {"RowOnlySearchIgnoresAColumn",
     "4 2 4 5 4\n"
     "5 2 5 4 5\n"
     "4 2 4 5 4\n"
     "5 4 5 4 5\n"
     "4 5 4 5 4\n",
     FindSeparating::HORIZONTAL, {}, nullptr},
    {"ColumnOfFiveIsOneRun",
     "4 5 4 3 4\n"
     "5 4 5 3 5\n"
     "4 5 4 3 4\n"
     "5 4 5 3 5\n"
     "4 5 4 3 4\n",
     FindSeparating::NONE, {"(3,0) (3,1) (3,2) (3,3) (3,4)"}, nullptr},
    {"CrossWithRowFoundFirst",
     "4 5 2 5 4\n"
     "5 4 2 4 5\n"
     "2 2 2 2 2\n"
     "5 4 2 4 5\n"
     "4 5 2 5 4\n",
     FindSeparating::NONE, {"(0,2) (1,2) (2,2) (3,2) (4,2)", "(2,0) (2,1) (2,2) (2,3) (2,4)"}, "(2,2)"},
    // (1,0) is explored by the short row from (0,0), so its column is found from (1,1).
    {"PieceOfAShortRowStillJoinsItsColumn",
     "1 1 4 5 4\n"
     "5 1 5 4 5\n"
     "4 1 4 5 4\n"
     "5 4 5 4 5\n"
     "4 5 4 5 4\n",
     FindSeparating::NONE, {"(1,1) (1,0) (1,2)"}, nullptr},
};

class RunsOnABoard : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunsOnABoard, AreFoundAsTheWalkerDefines) {
    const RunCase& c = GetParam();
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(c.pieces);
    EXPECT_EQ(fixture.Runs(c.separating), c.runs);
    LevelManager& level = fixture.board.level();
    // Cleared so that a piece found here afterwards was put there by the check.
    level.lastDraggedItem = nullptr;
    // This search asks for rows whatever the case's own setting, so a lone column such as
    // ColumnOfFiveIsOneRun hands the check an empty list.
    EXPECT_EQ(level.CheckExtraPackage(level.GetMatches(FindSeparating::HORIZONTAL, 3)), c.crossing != nullptr);
    if (c.crossing) {
        ASSERT_TRUE(level.lastDraggedItem);
        EXPECT_EQ(BoardNotation::RunText({level.lastDraggedItem.Get()}), c.crossing);
    }
}

// gtest needs these names to be unique and made of letters, digits or underscores, which binds the
// name of a new case.
INSTANTIATE_TEST_SUITE_P(Layouts, RunsOnABoard, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunsOnABoard, APieceBeingDestroyedJoinsNoRun) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(
        "0 0 0 5 4\n"
        "5 4 5 4 5\n"
        "4 5 4 5 4\n"
        "5 4 5 4 5\n"
        "4 5 4 5 4\n");
    // With the middle piece out, the 0s at columns 0 and 2 no longer touch.
    fixture.board.PieceAt(1, 0)->destroying = true;
    EXPECT_TRUE(fixture.Runs().empty());
}

TEST(RunsOnABoard, OnlyFallingFindsRunsOfNewPiecesOnly) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(
        "0 0 0 5 4\n"
        "5 4 5 4 5\n"
        "4 5 4 5 4\n"
        "5 4 5 4 5\n"
        "1 1 1 5 4\n");
    LevelManager& level = fixture.board.level();
    for (int col = 0; col < 5; ++col) fixture.board.PieceAt(col, 0)->justCreatedItem = true;
    // Two new pieces next to an old one of their colour make no run.
    fixture.board.PieceAt(0, 4)->justCreatedItem = true;
    fixture.board.PieceAt(1, 4)->justCreatedItem = true;
    level.onlyFalling = true;
    EXPECT_EQ(fixture.Runs(), std::vector<std::string>{"(0,0) (1,0) (2,0)"});
    // The flags on the pieces stay set. Without the filter the old 1 at (2,4) counts again and
    // completes the bottom row, which makes two runs.
    level.onlyFalling = false;
    EXPECT_EQ(fixture.Runs().size(), 2u);
}

}  // namespace
}  // namespace sugarloop::testing
