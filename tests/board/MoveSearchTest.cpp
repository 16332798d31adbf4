#include <gtest/gtest.h>

#include "board/AI.h"
#include "board/BoardInvariants.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "scene/LevelSimulation.h"
#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

struct MoveCase {
    const char* name;
    const char* pieces;
    // The hinted pieces, the one to move first; empty when there is no move.
    const char* move;
};

// 5×5 layouts on a diagonal of five colours, which holds no move of its own.
const MoveCase moveCases[] = {
    {"MoverBelowTheEndOfARow",
     "1 2 3 4 5\n0 0 4 5 1\n3 4 0 1 2\n4 5 1 2 3\n5 1 2 3 4\n", "(2,2) (1,1) (0,1)"},
    {"MoverAtTheFarEndOfARow",
     "1 2 3 4 5\n0 0 4 0 1\n3 4 5 1 2\n4 5 1 2 3\n5 1 2 3 4\n", "(3,1) (1,1) (0,1)"},
    // Pattern twelve at the bottom: the mover in the last row, the pair straight above the target.
    {"MoverInTheBottomRowUnderAColumn",
     "1 2 3 4 5\n2 3 0 5 1\n3 4 0 1 2\n4 5 1 2 3\n5 1 0 3 4\n", "(2,4) (2,2) (2,1)"},
    {"OddOneOutMovesIntoTheMiddle",
     "1 2 3 4 5\n2 3 0 5 1\n3 0 4 0 2\n4 5 1 2 3\n5 1 2 3 4\n", "(2,1) (1,2) (3,2)"},
    {"NoMove", "1 2 3 4 5\n2 3 4 5 1\n3 4 5 1 2\n4 5 1 2 3\n5 1 2 3 4\n", ""},
    // The only line would come from a package swapped with an ingredient, which always bounces.
    {"NoPackageIntoAnIngredient", "1 2 3 4 5\n0 0 i1 5 1\n3 4 0p 1 2\n4 5 1 2 3\n5 1 2 3 4\n", ""},
};

class MoveSearch : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveSearch, FindsTheMoveTheHintShows) {
    const MoveCase& c = GetParam();
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(c.pieces);
    ASSERT_TRUE(fixture.Runs().empty());
    AI& search = *AI::THIS;
    const bool found = search.FindMove();
    EXPECT_EQ(found, *c.move != '\0');
    std::vector<Item*> pieces;
    for (auto& piece : search.nextMoveItems) pieces.push_back(piece.Get());
    EXPECT_EQ(BoardNotation::RunText(pieces), c.move);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MoveSearch, ::testing::ValuesIn(moveCases), [](const auto& info) { return std::string(info.param.name); });

int Tips(const LevelManager& level) {
    int tips = 0;
    for (const Item* piece : level.GetAllItems()) tips += piece->anim ? piece->anim->TriggerCount("tip") : 0;
    return tips;
}

TEST(MoveSearch, HintAfterTwoIdleSecondsAndNotDuringACascade) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    World& world = fixture.board.world();
    // Play began when the board had slid in, just now.
    const double settled = world.clock.time;
    ASSERT_TRUE(world.AdvanceUntil([&] { return Tips(level) > 0; }, 5));
    EXPECT_NEAR(world.clock.time - settled, 2.0, 0.15);
    EXPECT_EQ(Tips(level), 3);

    // The hinted move starts a cascade: no hint shows while it runs.
    const auto move = LevelSimulation::ChooseMove(fixture.board);
    ASSERT_TRUE(move);
    ASSERT_TRUE(fixture.board.Swipe(move->col, move->row, move->direction));
    const int before = Tips(level);
    while (level.dragBlocked) {
        world.Step(1.0f / 60);
        ASSERT_LE(Tips(level), before);
    }
}

TEST(MoveSearch, BoardWithoutMovesIsReshuffledKeepingSpecials) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    World& world = fixture.board.world();
    // The only swap that could do anything is the colour bomb's.
    fixture.Place("* 2 3 4 5\n2 3 4 5 1\n3 4 5 1 2\n4 5 1 2 3\n5 1 2 3 4v\n");
    Handle<Item> bomb(fixture.board.PieceAt(0, 0)), stripe(fixture.board.PieceAt(4, 4)), plain(fixture.board.PieceAt(2, 2));
    AI::THIS->CheckPossibleCombines();
    ASSERT_TRUE(world.AdvanceUntil([&] { return level.gameStatus() == GameState::RegenLevel; }, 3));
    EXPECT_TRUE(world.Find("Canvas")->Find("NoMoreMatches")->activeSelf());
    ASSERT_TRUE(world.AdvanceUntil([&] { return level.gameStatus() == GameState::Playing && !level.dragBlocked; }, 5));
    ASSERT_TRUE(fixture.board.Settle());
    EXPECT_TRUE(bomb && stripe);
    EXPECT_EQ(bomb->Cell(), fixture.board.Cell(0, 0));
    EXPECT_EQ(stripe->Cell(), fixture.board.Cell(4, 4));
    // Replaced plain pieces fade out for a second.
    EXPECT_TRUE(world.AdvanceUntil([&] { return !plain; }, 1.5f));
    EXPECT_TRUE(fixture.Runs().empty());
    EXPECT_TRUE(BoardInvariants::Check(level, true).empty());
}

TEST(MoveSearch, RecolouringGivesUpWhenOneColourCannotBreakARun) {
    // A level file with one colour is refused, so the colour count drops after the board is built.
    BoardFixture fixture(OpenLevel(4, 4, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 100/200/300\n"));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    level.colorLimit = 1;
    level.gameStatus(GameState::RegenLevel);
    level.ReGenLevel();
    // The board still settles: the runs are left to match.
    EXPECT_TRUE(fixture.board.Settle());
    EXPECT_EQ(level.gameStatus(), GameState::Playing);
}

}  // namespace
}  // namespace sugarloop::testing
