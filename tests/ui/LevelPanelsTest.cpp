/*
 * Plays small levels up to the point where a panel or banner matters and compares its texts,
 * visible objects, pictures and sounds with the expected ones. Win cases set the score and stars
 * on the level and then the Win status, while failure cases let the limit run out until PreFailed
 * and tap the buttons of the offer. What a purchase did is read back from the level's status and
 * limit and from InitScript::Gems. Tests that use PanelControllers attach them after StartLevel
 * and before the status changes.
 */
#include "ui/HudFixture.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Image.h"
#include "ui/AnimationManager.h"
#include "ui/PanelControllers.h"

namespace sugarloop::testing {
namespace {

// The list holds the label's texts in order without repeats, beginning with the one on screen when
// the opening time is over.
struct CountUpCase {
    int score;
    int stars;
    std::vector<std::string> shown;
};

class WinPanel : public Hud, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(WinPanel, ScoreCountsUpInStepsOfFiveHundredAndEndsOnTheScore) {
    const CountUpCase& c = GetParam();
    StartLevel(OpenLevel(5, 5));
    PanelControllers::Attach(world());
    level().Score = c.score;
    level().stars = c.stars;
    level().gameStatus(GameState::Win);
    world().Advance(AnimationManager::openingSeconds);
    const char* label = "CanvasGlobal/MenuComplete/Image/Score";
    std::vector<std::string> seen{Shown(label)};
    // Only changes are kept, so the result does not depend on how many frames a number stays up.
    // For 1234 the step after 1000 ends on 1234 instead of going on to 1500, and for 0 the label
    // must stay at "0" through all thirty frames.
    for (int i = 0; i < 30; ++i) {
        Frame();
        if (Shown(label) != seen.back()) seen.push_back(Shown(label));
    }
    EXPECT_EQ(seen, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Scores, WinPanel,
                         ::testing::Values(CountUpCase{1234, 1, {"0", "500", "1000", "1234"}}, CountUpCase{0, 0, {"0"}},
                                           CountUpCase{1500, 2, {"0", "500", "1000", "1500"}}),
                         [](const auto& info) { return "Score" + std::to_string(info.param.score); });

TEST_F(Hud, WinPanelShowsTheEarnedStarsOneByOneEachFollowedByItsSound) {
    StartLevel(OpenLevel(5, 5));
    PanelControllers::Attach(world());
    level().Score = 2500;
    level().stars = 2;
    // Sounds from starting the level are dropped here, so the counts below begin with the win.
    world().RecordedAudio().Clear();
    level().gameStatus(GameState::Win);
    const std::string stars = "CanvasGlobal/MenuComplete/Image/Star";
    // The stars wait for the panel to have opened.
    EXPECT_FALSE(Visible(stars + "1"));
    // Just past the opening the first star is up but has not sounded yet. At 0.57 s the second
    // star is up and the first has sounded once, and a second later the second has sounded too.
    // The third star and its sound must stay out, as only two stars were earned.
    world().Advance(AnimationManager::openingSeconds + 0.02f);
    EXPECT_TRUE(Visible(stars + "1"));
    EXPECT_FALSE(Visible(stars + "2"));
    EXPECT_EQ(world().RecordedAudio().CountOf("winStar1"), 0);
    world().Advance(0.55f);
    EXPECT_TRUE(Visible(stars + "2"));
    EXPECT_EQ(world().RecordedAudio().CountOf("winStar1"), 1);
    EXPECT_EQ(world().RecordedAudio().CountOf("winStar2"), 0);
    world().Advance(1);
    EXPECT_FALSE(Visible(stars + "3"));
    EXPECT_EQ(world().RecordedAudio().CountOf("winStar1"), 1);
    EXPECT_EQ(world().RecordedAudio().CountOf("winStar2"), 1);
    EXPECT_EQ(world().RecordedAudio().CountOf("winStar3"), 0);
}

// The positions need an entry for each of the four slots. The counts are read only for slots that
// are not hidden, so that list may be shorter as long as the hidden slots come last.
struct BannerCase {
    const char* name;
    const char* goal;
    // Expected x of "Ingr1" … "Ingr4", NaN where hidden, and the counts shown.
    std::vector<float> x;
    std::vector<std::string> counts;
};

class IntroBanner : public Hud, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(IntroBanner, LaysOutOneIconPerGoalSlot) {
    const BannerCase& c = GetParam();
    StartLevel(OpenLevel(5, 5, std::string("LIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1/2/3\n") + c.goal));
    EXPECT_FALSE(Visible("Canvas/PrePlay")) << "the banner goes once play starts";
    // The banner itself is already hidden, so Visible would be false for every icon; activeSelf
    // still tells which icons the layout switched on.
    const std::string icons = "Canvas/PrePlay/Targets/Ingredients/Ingr";
    for (size_t k = 0; k < 4; ++k) {
        GameObject& icon = At(icons + std::to_string(k + 1));
        // NaN equals nothing, not even itself, so a hidden slot has to be picked out before
        // positions are compared.
        if (std::isnan(c.x[k])) {
            EXPECT_FALSE(icon.activeSelf()) << k + 1;
            continue;
        }
        EXPECT_TRUE(icon.activeSelf()) << k + 1;
        EXPECT_FLOAT_EQ(icon.localPosition().x, c.x[k]) << k + 1;
        EXPECT_EQ(icon.Find("Count")->GetComponent<Text>()->text, c.counts[k]) << k + 1;
    }
}

constexpr float hidden = std::numeric_limits<float>::quiet_NaN();
// In SameColourMerges both goals name item 1, so 10 and 5 become one icon showing 15. In the other
// cases each item has its own icon, and the positions shift with the number of icons.
INSTANTIATE_TEST_SUITE_P(
    Goals, IntroBanner,
    ::testing::Values(BannerCase{"SameColourMerges", "MODE 1\nCOLLECT COUNT 10/5\nCOLLECT ITEMS 1/1\n", {158, hidden, hidden, hidden}, {"15"}},
                      BannerCase{"TwoColours", "MODE 1\nCOLLECT COUNT 10/5\nCOLLECT ITEMS 1/2\n", {90, 241, hidden, hidden}, {"10", "5"}},
                      BannerCase{"ThreeColours", "MODE 1\nCOLLECT COUNT 4/5/6\nCOLLECT ITEMS 1/2/3\n", {27, 174, 307, hidden}, {"4", "5", "6"}},
                      BannerCase{"FourColours", "MODE 1\nCOLLECT COUNT 4/5/6/7\nCOLLECT ITEMS 1/2/3/4\n", {-52, 90, 241, 386}, {"4", "5", "6", "7"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count shown is the first STARS number, 1200, not one of the two higher scores.
TEST_F(Hud, IntroBannerShowsTheScoreGoalWhenThereIsNothingToCollect) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1200/2000/3000\n"));
    GameObject& targets = At("Canvas/PrePlay/Targets");
    EXPECT_FALSE(targets.Find("Ingredients")->activeSelf());
    EXPECT_FALSE(targets.Find("Blocks")->activeSelf());
    EXPECT_TRUE(targets.Find("ScoreTarget")->activeSelf());
    EXPECT_EQ(targets.Find("ScoreTarget/Icon/Count")->GetComponent<Text>()->text, "1200");
}

struct OfferCase {
    const char* name;
    const char* limit;
    const char* extra;
    const char* picture;
};

class FailureOffer : public Hud, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FailureOffer, ShowsPriceAndWhatItBuysAndPayingGoesOn) {
    const OfferCase& c = GetParam();
    StartLevel(OpenLevel(5, 5, std::string("MODE 0\nLIMIT ") + c.limit + "\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    // The timed case starts with 20, so cutting the limit to 1 makes it run out soon without any
    // play.
    level().Limit = 1;
    if (level().limitType == LIMIT::MOVES) {
        // A limit in moves needs a real move: the swap brings the 0 of row 1 between the two in
        // row 2, and the match spends the last move. The star scores are far too high for it to
        // win the level.
        Place("4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
        ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    }
    ASSERT_TRUE(RunUntil(GameState::PreFailed, 10));
    Frame();
    const std::string panel = "CanvasGlobal/PreFailed";
    EXPECT_EQ(Shown(panel + "/Buy/Price"), std::to_string(level().FailedCost));
    EXPECT_EQ(Shown(panel + "/Buy/Extra"), c.extra);
    EXPECT_EQ(At(panel + "/Buy/Icon").GetComponent<Image>()->sprite, c.picture);
    // Neither the score goal nor the one-star score is reached.
    EXPECT_TRUE(Visible(panel + "/Banner/Targets/TargetUnCheck2"));
    EXPECT_FALSE(Visible(panel + "/Banner/Targets/TargetCheck2"));
    EXPECT_TRUE(Visible(panel + "/Banner/Targets/TargetUnCheck1"));

    // Adding the difference brings the balance to the price plus 3 whatever was held before, so
    // the 3 left after the tap show that the price was taken exactly once.
    profile->AddGems(level().FailedCost + 3 - InitScript::Gems);
    Tap(panel + "/Buy");
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_FALSE(Visible(panel));
    EXPECT_EQ(InitScript::Gems, 3);
    EXPECT_GT(level().Limit, 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, FailureOffer,
                         ::testing::Values(OfferCase{"Moves", "0/1", "+5 moves", "booster_extra_moves"},
                                           OfferCase{"Time", "1/20", "+30 sec", "booster_extra_time"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hud, FailureOfferWithoutEnoughGemsOpensTheGemsShopAndGivingUpEndsTheLevel) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/1\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    Place("4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(RunUntil(GameState::PreFailed, 10));
    // With one gem too few, the tap must leave both the status and the balance as they were.
    profile->AddGems(level().FailedCost - 1 - InitScript::Gems);
    Tap("CanvasGlobal/PreFailed/Buy");
    EXPECT_EQ(level().gameStatus(), GameState::PreFailed);
    EXPECT_TRUE(Visible("CanvasGlobal/GemsShop"));
    EXPECT_EQ(InitScript::Gems, level().FailedCost - 1);

    Tap("CanvasGlobal/PreFailed/Close");
    EXPECT_EQ(level().gameStatus(), GameState::GameOver);
    EXPECT_FALSE(Visible("CanvasGlobal/PreFailed"));
    EXPECT_TRUE(Visible("CanvasGlobal/MenuFailed"));
}

TEST_F(Hud, WithPanelControllersTheOfferIsBoughtThroughThem) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/1\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    PanelControllers::Attach(world());
    Place("4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(RunUntil(GameState::PreFailed, 10));
    // The banner has run in and waits with the offer.
    world().Advance(AnimationManager::failedBannerWait + 0.1f);
    // The balance is exactly the price, the least that can pay, and so ends at 0. The only move is
    // spent, so the limit after the purchase is the extra moves alone.
    profile->AddGems(level().FailedCost - InitScript::Gems);
    Tap("CanvasGlobal/PreFailed/Buy");
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(level().Limit, level().ExtraFailedMoves);
    EXPECT_EQ(InitScript::Gems, 0);
}

}  // namespace
}  // namespace sugarloop::testing
