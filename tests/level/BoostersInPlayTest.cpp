/*
 * Checks boosters around a level: arming or ticking an icon, using the booster on the board, and
 * the moment its stock is spent. Most tests start a level through the fixture, set the stock,
 * press an icon with ActivateBoost and then read the level, the board and the remaining count. The
 * level knows which booster is armed, while the stock is set through the profile that Start
 * creates, so Stock must come after it.
 */
#include "level/LevelPlayFixture.h"

#include <algorithm>
#include <set>

#include "board/BoardInvariants.h"
#include "platform/GameObject.h"

namespace sugarloop::testing {
namespace {

// Colours 4 and 5 alternate, so the board starts without a line, and swapping two neighbours makes
// none either.
constexpr const char* chequer = "4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n";

// The first star at 100000 points is far above what these few taps and swaps can score.
std::string MovesLevel(int moves = 20) {
    return OpenLevel(5, 5, "MODE 0\nLIMIT 0/" + std::to_string(moves) + "\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n");
}

// A press and release on a piece, as a tap.
void Tap(HeadlessBoard& board, int col, int row) {
    // Press and release get a frame each, so the press is handled before the release is queued.
    const Vector3 at = board.ScreenPointOf(col, row);
    board.world().input.QueuePress(at.x, at.y);
    board.world().Step(1.0f / 60);
    board.world().input.QueueRelease(at.x, at.y);
    board.world().Step(1.0f / 60);
}

// The level's limit kind sets the amount, not the booster's name. ExtraTime on a level of 20 moves
// gives 25, and ExtraMoves on a timed level adds 30 seconds.
TEST_F(LevelPlay, ExtraMovesAndExtraTimeFollowTheLimitKind) {
    const struct {
        const char* limit;
        BoostType booster;
        int added;
    } cases[] = {{"0/20", BoostType::ExtraTime, 5}, {"0/20", BoostType::ExtraMoves, 5}, {"1/60", BoostType::ExtraMoves, 30}};
    for (const auto& c : cases) {
        Start(OpenLevel(5, 5, std::string("MODE 0\nLIMIT ") + c.limit + "\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
        Stock(c.booster, 2);
        level().gameStatus(GameState::Pause);  // a stopped clock, so the seconds can be compared
        level().gameStatus(GameState::Playing);
        const int before = level().Limit;
        BoostIcon* icon = Booster(c.booster);
        ASSERT_NE(icon, nullptr);
        icon->ActivateBoost();
        EXPECT_EQ(level().Limit, before + c.added) << c.limit;
        EXPECT_EQ(icon->BoostCount(), 1) << "spent at once";
        // These boosters act on the press, so nothing stays armed waiting for a tap.
        EXPECT_EQ(level().ActivatedBoost(), BoostType::None);
    }
}

TEST_F(LevelPlay, BombDestroysTheTappedPieceWithoutScore) {
    Start(MovesLevel());
    // The star puts a colour bomb at (2,2), among pieces that form no line.
    Place("4 5 4 5 4\n5 4 5 4 5\n4 5 * 5 4\n5 4 5 4 5\n4 5 4 5 4\n");
    Stock(BoostType::Bomb, 1);
    Booster(BoostType::Bomb)->ActivateBoost();
    EXPECT_TRUE(level().IsBoostActive(BoostType::Bomb));
    // A colour bomb is not a target: the tap starts a drag and the booster stays armed.
    Tap(*board, 2, 2);
    EXPECT_TRUE(level().IsBoostActive(BoostType::Bomb));
    EXPECT_EQ(Booster(BoostType::Bomb)->BoostCount(), 1);

    // The handle turns false when its piece is destroyed, which is what the wait below looks for.
    Handle<Item> target(board->PieceAt(0, 0));
    Tap(*board, 0, 0);
    EXPECT_FALSE(level().IsBoostActive(BoostType::Bomb));
    // The stock drops on the tap that hits a target, not when the booster is armed.
    EXPECT_EQ(Booster(BoostType::Bomb)->BoostCount(), 0);
    ASSERT_TRUE(world().AdvanceUntil([&] { return !target; }, 3));
    ASSERT_TRUE(board->Settle());
    EXPECT_TRUE(BoardInvariants::Check(level(), true).empty());
}

TEST_F(LevelPlay, RandomColourRecoloursTheCornerBlock) {
    Start(MovesLevel());
    Place(chequer);
    Stock(BoostType::Random_color, 1);
    Booster(BoostType::Random_color)->ActivateBoost();
    Tap(*board, 0, 0);
    EXPECT_EQ(Booster(BoostType::Random_color)->BoostCount(), 0);
    // Checked before the board settles: the tap itself blocks dragging while the booster works.
    EXPECT_TRUE(level().dragBlocked);
    ASSERT_TRUE(board->Settle());
    EXPECT_TRUE(BoardInvariants::Check(level(), true).empty());
    // New colours may form lines, so these must have been cleared by the time the board rests.
    EXPECT_TRUE(board->level().GetMatches().empty());
}

TEST_F(LevelPlay, HandSwapsWithoutALineForFree) {
    Start(MovesLevel());
    Place(chequer);
    Stock(BoostType::Hand, 1);
    Booster(BoostType::Hand)->ActivateBoost();
    // The other in-level buttons lock while one is armed.
    EXPECT_TRUE(Booster(BoostType::Bomb)->locked);
    ASSERT_TRUE(board->Swipe(0, 0, SwipeDirection::Right));
    ASSERT_TRUE(board->Settle());
    // An ordinary swipe would use a move; this one leaves both the limit and the move counter
    // alone.
    EXPECT_EQ(level().Limit, 20);
    EXPECT_EQ(level().moveID, 0);
    // Row 0 is now 5 4 4 5 4. That is no line, yet the swap is not taken back.
    EXPECT_EQ(board->PieceAt(0, 0)->COLOR, 5);
    EXPECT_EQ(Booster(BoostType::Hand)->BoostCount(), 0);
    EXPECT_FALSE(Booster(BoostType::Bomb)->locked);
}

TEST_F(LevelPlay, TappingTheArmedButtonAgainDisarmsIt) {
    Start(MovesLevel());
    Stock(BoostType::Hand, 1);
    Booster(BoostType::Hand)->ActivateBoost();
    Booster(BoostType::Hand)->ActivateBoost();
    EXPECT_EQ(level().ActivatedBoost(), BoostType::None);
    // Arming took nothing from the stock, so disarming has nothing to return.
    EXPECT_EQ(Booster(BoostType::Hand)->BoostCount(), 1);
}

TEST_F(LevelPlay, EmptyStockOpensTheShop) {
    Start(MovesLevel());
    Stock(BoostType::Bomb, 0);
    Booster(BoostType::Bomb)->ActivateBoost();
    EXPECT_TRUE(Panel("BoostShop")->activeSelf());
    // The board must not react to drags while the shop lies over it.
    EXPECT_TRUE(level().dragBlocked);
    EXPECT_EQ(level().ActivatedBoost(), BoostType::None);
}

// An armed booster must not carry over into another level. It was never used, so the stock stays
// at 1.
TEST_F(LevelPlay, ArmedBoosterIsDroppedUnspentWhenTheNextLevelIsPrepared) {
    Start(MovesLevel());
    Stock(BoostType::Bomb, 1);
    Booster(BoostType::Bomb)->ActivateBoost();
    level().gameStatus(GameState::Map);
    level().gameStatus(GameState::PrepareGame);
    EXPECT_EQ(level().ActivatedBoost(), BoostType::None);
    EXPECT_EQ(Booster(BoostType::Bomb)->BoostCount(), 1);
}

TEST_F(LevelPlay, PreLevelBoostersArePlacedAtTheFillAndSpent) {
    // Start is not used here because the boosters have to be ticked on the map, before Load fills
    // the board.
    board = std::make_unique<HeadlessBoard>(4);
    profile = &world().CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
    world().Step(frame);
    Stock(BoostType::Packages, 1);
    Stock(BoostType::Stripes, 1);
    GameObject& panel = world().CreateObject("MenuPlayBoosts");
    BoostIcon& packages = panel.AddComponent<BoostIcon>(BoostType::Packages);
    BoostIcon& stripes = panel.AddComponent<BoostIcon>(BoostType::Stripes);
    level().gameStatus(GameState::Map);
    packages.ActivateBoost();
    stripes.ActivateBoost();
    EXPECT_TRUE(packages.check && stripes.check);
    ASSERT_TRUE(board->Load(OpenLevel(6, 6)));
    ASSERT_TRUE(board->Settle());
    std::set<const Item*> packed, striped;
    for (const Item* piece : level().GetAllItems()) {
        if (piece->currentType == ItemsTypes::PACKAGE) packed.insert(piece);
        if (IsStriped(piece->currentType)) striped.insert(piece);
    }
    // One unit of each booster yields five pieces of its kind among the 36 on the board.
    EXPECT_EQ(packed.size(), 5u);
    EXPECT_EQ(striped.size(), 5u);
    // The fill uses up the level's pending counts, and the stock of both kinds is gone as well.
    EXPECT_EQ(level().BoostPackage, 0);
    EXPECT_EQ(level().BoostStriped, 0);
    EXPECT_EQ(packages.BoostCount(), 0);
    EXPECT_EQ(stripes.BoostCount(), 0);
}

TEST_F(LevelPlay, UntickingAPreLevelBoosterSpendsNothing) {
    Start(MovesLevel());
    Stock(BoostType::Colorful_bomb, 1);
    GameObject& panel = world().CreateObject("MenuPlayBoosts");
    BoostIcon& bomb = panel.AddComponent<BoostIcon>(BoostType::Colorful_bomb);
    level().gameStatus(GameState::Map);
    bomb.ActivateBoost();
    // A tick is only a request held by the level; the second press takes it back to 0.
    EXPECT_EQ(level().BoostColorfullBomb, 1);
    bomb.ActivateBoost();
    EXPECT_EQ(level().BoostColorfullBomb, 0);
    EXPECT_FALSE(bomb.check);
    EXPECT_EQ(bomb.BoostCount(), 1);
}

}  // namespace
}  // namespace sugarloop::testing
