#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardInvariants.h"
#include "platform/GameObject.h"
#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

struct Expect {
    int col, row;
    const char* token;
};

struct SwapCase {
    const char* name;
    const char* pieces;
    int col, row;
    SwipeDirection direction;
    bool hand;
    bool accepted;
    // Pieces destroyed, or whose destruction has begun, when the exchange ends; -1 to skip.
    int hit;
    // Pieces turned into (or about to become) this kind when the exchange ends.
    ItemsTypes converted;
    int convertedCount;
    // Pieces on the board once it is still again.
    std::vector<Expect> after;
};

constexpr auto R = SwipeDirection::Right;
constexpr auto D = SwipeDirection::Down;

// 5×5 layouts on a chequer of 4 and 5; colour 0 marks the pieces a case is about.
const SwapCase swapCases[] = {
    {"BombAndPlainClearsTheColour",
     "* 0 4 5 4\n5 4 0 4 5\n4 5 4 0 4\n0 4 5 4 5\n4 5 4 5 0\n",
     0, 0, R, false, true, 6, ItemsTypes::NONE, 0, {}},
    // The bomb goes; the colour's pieces are converted, not fired.
    {"BombAndStripeStripesTheColour",
     "* 0v 4 5 4\n5 4 0 4 5\n4 5 4 0 4\n0 4 5 4 5\n4 5 4 5 0\n",
     0, 0, R, false, true, 1, ItemsTypes::VERTICAL_STRIPPED, 5, {}},
    {"BombAndPackageMakesPackages",
     "* 0p 4 5 4\n5 4 0 4 5\n4 5 4 0 4\n0 4 5 4 5\n4 5 4 5 0\n",
     0, 0, R, false, true, 1, ItemsTypes::PACKAGE, 5, {}},
    {"BombAndIngredientIsUndone",
     "* i1 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     0, 0, R, true, false, 0, ItemsTypes::NONE, 0, {}},
    {"PackageAndIngredientIsUndone",
     "1p i1 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     0, 0, R, false, false, 0, ItemsTypes::NONE, 0, {}},
    {"TwoStripesClearARowAndAColumn",
     "4 5 4 5 4\n5 0h 1v 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     1, 1, R, false, true, 9, ItemsTypes::NONE, 0, {}},
    {"StripeAndPackageClearThreeLines",
     "4 5 4 5 4\n5 0h 1p 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     1, 1, R, false, true, 21, ItemsTypes::NONE, 0, {}},
    {"TwoPackagesClearFiveByFive",
     "4 5 4 5 4\n5 0p 1p 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     1, 1, R, false, true, 16, ItemsTypes::NONE, 0, {}},
    {"StripeAndIngredientOnlyMove",
     "4 5 4 5 4\n5 0h i1 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     1, 1, R, false, true, 0, ItemsTypes::NONE, 0, {{1, 1, "i1"}, {2, 1, "0h"}}},
    {"TwoIngredientsAreUndone",
     "4 5 4 5 4\n5 i1 i2 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     1, 1, R, false, false, 0, ItemsTypes::NONE, 0, {}},
    {"TwoIngredientsWithTheHand",
     "4 5 4 5 4\n5 i1 i2 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     1, 1, R, true, true, 0, ItemsTypes::NONE, 0, {{1, 1, "i2"}, {2, 1, "i1"}}},
    {"PlainPairWithoutARunIsUndone",
     "4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     0, 0, R, false, false, 0, ItemsTypes::NONE, 0, {}},
    {"PlainPairWithTheHand",
     "4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     0, 0, R, true, true, 0, ItemsTypes::NONE, 0, {{0, 0, "5"}, {1, 0, "4"}}},
    // The dragged piece makes 0 0 0 0 across row 1 and the other a column of 1s.
    {"FourForTheDraggedPieceStripesIt",
     "4 5 4 5 1\n0 0 4 0 1\n4 5 0 5 4\n5 4 1 4 5\n4 5 4 5 4\n",
     2, 2, SwipeDirection::Up, false, true, -1, ItemsTypes::NONE, 0, {{2, 1, "0v"}}},
    // Columns of four on both sides; the other piece's stripe then falls into the gap below it.
    {"FourOnBothSidesStripesTheOther",
     "4 1 0 5 4\n5 1 0 4 5\n4 0 1 5 4\n5 1 0 4 5\n4 5 4 5 4\n",
     1, 2, R, false, true, -1, ItemsTypes::NONE, 0, {{1, 3, "1h"}}},
    // Five across for the dragged piece and three across for the other: the bomb drops into the
    // row below.
    {"FiveInARowMakesABomb",
     "4 5 4 5 4\n0 0 5 0 0\n4 5 0 5 4\n5 4 5 4 5\n4 5 4 5 4\n",
     2, 2, SwipeDirection::Up, false, true, -1, ItemsTypes::NONE, 0, {{2, 2, "*"}}},
};

int Count(const LevelManager& level, const auto& predicate) {
    const auto& pieces = level.GetAllItems();
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), predicate));
}

class Swaps : public ::testing::TestWithParam<SwapCase> {};

TEST_P(Swaps, FollowTheCombinationTable) {
    const SwapCase& c = GetParam();
    BoardFixture fixture(OpenLevel(5, 5), 3);
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(c.pieces);
    World& world = fixture.board.world();
    LevelManager& level = fixture.board.level();
    world.Step(1.0f / 60);
    if (c.hand) level.ActivatedBoost(BoostType::Hand);
    const std::string before = fixture.Pieces();
    std::vector<Handle<Item>> original(level.GetAllItems().begin(), level.GetAllItems().end());
    const int moves = level.Limit;
    world.RecordedAudio().Clear();

    ASSERT_TRUE(fixture.board.Swipe(c.col, c.row, c.direction));
    ASSERT_TRUE(world.AdvanceUntil(
        [&] { return Count(level, [](const Item* p) { return p->IsCoroutineRunning("Switching"); }) == 0; }, 1));

    if (c.hit >= 0) {
        const auto hit = std::count_if(original.begin(), original.end(), [](const Handle<Item>& p) { return !p || p->destroying; });
        EXPECT_EQ(hit, c.hit);
    }
    if (c.convertedCount > 0) {
        const auto isKind = [&](ItemsTypes t) { return t == c.converted || (IsStriped(c.converted) && IsStriped(t)); };
        EXPECT_EQ(Count(level, [&](const Item* p) { return isKind(p->nextType) || isKind(p->currentType); }), c.convertedCount);
    }
    if (!c.accepted) {
        EXPECT_EQ(fixture.Pieces(), before);
        EXPECT_TRUE(world.RecordedAudio().CountOf("wrongMatch") > 0);
        EXPECT_FALSE(level.dragBlocked);
    }
    ASSERT_TRUE(fixture.board.Settle());
    // The hand moves for free and is spent; a move is charged otherwise.
    EXPECT_EQ(level.Limit, moves - (c.accepted && !c.hand ? 1 : 0));
    if (c.hand && c.accepted) {
        EXPECT_FALSE(level.IsBoostActive(BoostType::Hand));
    }
    for (const Expect& e : c.after) EXPECT_EQ(fixture.Token(e.col, e.row), e.token) << "(" << e.col << "," << e.row << ")\n" << fixture.Pieces();
}

INSTANTIATE_TEST_SUITE_P(Table, Swaps, ::testing::ValuesIn(swapCases), [](const auto& info) { return std::string(info.param.name); });

TEST(Swaps, TeeByASwapLeavesAPackageAtTheCrossing) {
    BoardFixture fixture(OpenLevel(5, 5), 3);
    ASSERT_TRUE(fixture.loaded);
    // The dragged 0 lands on the corner of an L of 0s.
    fixture.Place("4 5 4 5 4\n0 0 5 0 4\n4 5 0 4 5\n5 4 0 5 4\n4 5 4 5 4\n");
    LevelManager& level = fixture.board.level();
    ASSERT_TRUE(fixture.board.Swipe(3, 1, SwipeDirection::Left));
    // The run is found and the package chosen before the pieces finish their destroy animation.
    ASSERT_TRUE(fixture.board.world().AdvanceUntil([&] { return level.lastDraggedItem && level.lastDraggedItem->nextType == ItemsTypes::PACKAGE; }, 1));
    ASSERT_TRUE(fixture.board.Settle());
    int packages = 0;
    for (const Item* p : level.GetAllItems()) packages += p->currentType == ItemsTypes::PACKAGE && p->COLOR == 0;
    EXPECT_EQ(packages, 1) << fixture.Pieces();
}

TEST(Swaps, ShortDragDoesNothingAndACageHoldsItsPiece) {
    BoardFixture fixture(LevelText({"10 10 10", "10 13 10", "10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4\n5 4 5\n4 5 4\n");
    HeadlessBoard& board = fixture.board;
    World& world = board.world();
    const std::string before = fixture.Pieces();
    const Vector3 at = board.ScreenPointOf(0, 0);
    world.input.QueuePress(at.x, at.y);
    world.Step(1.0f / 60);
    world.input.QueueMove(at.x + 2, at.y);  // a few pixels: far less than 0.1 world units
    world.Advance(0.3f);
    world.input.QueueRelease(at.x + 2, at.y);
    world.Advance(0.3f);
    EXPECT_FALSE(board.PieceAt(0, 0)->dragThis);
    board.Swipe(1, 1, SwipeDirection::Left);
    board.Swipe(0, 1, SwipeDirection::Right);
    world.Advance(0.5f);
    EXPECT_EQ(fixture.Pieces(), before);
    EXPECT_EQ(board.level().Limit, 20);
}

TEST(Swaps, PressOnAFadingPieceReachesTheNewOne) {
    BoardFixture fixture(OpenLevel(5, 5), 3);
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    World& world = fixture.board.world();
    // A reshuffle fades the old pieces out for a second while new ones already stand in place.
    level.gameStatus(GameState::RegenLevel);
    level.ReGenLevel();
    ASSERT_TRUE(world.AdvanceUntil([&] { return level.gameStatus() == GameState::Playing && !level.dragBlocked; }, 1));
    const auto& pieces = level.GetAllItems();
    ASSERT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const Item* p) { return p->smoothDestroying; }));
    Item* fresh = fixture.board.PieceAt(0, 0);
    fixture.board.Swipe(0, 0, SwipeDirection::Right);
    EXPECT_TRUE(fixture.board.Settle());
    EXPECT_TRUE(fresh == nullptr || !fresh->dragThis);
    EXPECT_TRUE(BoardInvariants::Check(level, true).empty());
}

TEST(Swaps, TwoBombsSweepOutwardsAndTheLongerSweepStartsTheCascade) {
    BoardFixture fixture(OpenLevel(9, 5), 3);
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(
        "4 5 4 5 4 5 4 5 4\n"
        "5 4 5 4 5 4 5 4 5\n"
        "4 5 * * 4 5 4 5 4\n"
        "5 4 5 4 5 4 5 4 5\n"
        "4 5 4 5 4 5 4 5 4\n");
    HeadlessBoard& board = fixture.board;
    LevelManager& level = board.level();
    World& world = board.world();
    ASSERT_TRUE(board.Swipe(3, 2, SwipeDirection::Left));
    ASSERT_TRUE(world.AdvanceUntil([&] { return !board.PieceAt(2, 2) || board.PieceAt(2, 2)->destroying; }, 1));
    const double sweepStart = world.clock.time;
    // The dragged bomb now sits in column 2: seven columns to the right, two to the left.
    ASSERT_TRUE(world.AdvanceUntil([&] { return level.IsCascadeRunning(); }, 5));
    EXPECT_NEAR(world.clock.time - sweepStart, 7 * 0.3, 0.1);
    EXPECT_TRUE(board.Settle());
}

}  // namespace
}  // namespace sugarloop::testing
