/*
 * Checks how lives, gems and boosters change, what is saved for them and what is pushed to the
 * cloud. The fixture opens a game holding 5 lives, 20 gems and 2 of each booster tested here, and
 * the expected numbers follow from that. Pushes leave at the end of a frame, so tests run Frames
 * before looking at them, and they compare against counts taken just before the action. InitScript
 * keeps the live counts in statics, while prefs hold the saved ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelManager.h"
#include "player/BoostKey.h"
#include "player/ProfileFixture.h"

namespace sugarloop {
namespace {

class Economy : public ProfileFixture {
protected:
    void SetUp() override { OpenGame(); }

    std::vector<Field> PushesSince(size_t from) const {
        // Works on one copy, since both iterators must come from the same vector. The start is a
        // count taken earlier, so it must not be larger than the present number of pushes.
        const auto all = BoostPushes();
        return {all.begin() + static_cast<long>(from), all.end()};
    }
};

TEST_F(Economy, StartingALevelFromFullLivesWaitsTheMinutesPartOnly) {
    const size_t before = BoostPushes().size();
    profile->SpendLife(1);
    Frames();

    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_EQ(prefs.Durable().GetInt("Lifes"), 4);
    // 900 seconds is the 15:00 on the counter; the tolerance leaves room for the time the frames
    // take.
    EXPECT_NEAR(InitScript::RestLifeTimer, 900, 0.1f);
    EXPECT_EQ(counter->text, "15:00");
    EXPECT_EQ(PushesSince(before), (std::vector<Field>{{"Lifes_", "4"}}));
    // The cloud gets the moment of the next life as local text instead of the seconds left.
    EXPECT_EQ(InitScript::otherData->at("NextLifeTime"), calendar.LocalText(calendar.Now() + Seconds{900}));
    ASSERT_FALSE(OtherPushes().empty());
    EXPECT_EQ(OtherPushes().back(), CloudRecords::AdditionalData(InitScript::otherData));
}

TEST_F(Economy, WithoutLivesNothingIsSpentButTheCountIsStillPushed) {
    profile->lifes(0);
    // Taken after the setter, so that a save made by setting the lives is not counted against
    // SpendLife.
    const int saves = prefs.SaveCount();
    const size_t before = BoostPushes().size();
    profile->SpendLife(1);
    Frames();

    EXPECT_EQ(InitScript::Lifes, 0);
    // Nothing changed, so nothing is saved, although the push below still goes out.
    EXPECT_EQ(prefs.SaveCount(), saves);
    EXPECT_EQ(PushesSince(before), (std::vector<Field>{{"Lifes_", "0"}}));
}

TEST_F(Economy, ARewardedLifeAboveTheCapLastsUntilTheNextRead) {
    Panel("LiveShop")->SetActive(true);
    // The kind of reward has to be set first, because CheckRewardedAds receives nothing but an
    // amount.
    profile->currentReward = RewardedAdsType::GetLifes;
    profile->CheckRewardedAds(1);
    // 5 + 1 = 6: the reward may pass the cap, and GetLife below cuts the count back to 5 and saves
    // that.
    EXPECT_EQ(InitScript::Lifes, 6);
    EXPECT_EQ(prefs.Durable().GetInt("Lifes"), 6);
    EXPECT_TRUE(Panel("Reward")->activeSelf());
    EXPECT_FALSE(Panel("LiveShop")->activeSelf());

    EXPECT_EQ(profile->GetLife(), 5);
    EXPECT_EQ(prefs.Durable().GetInt("Lifes"), 5);
    Frames();  // the pushes of a frame leave at its end
    ASSERT_FALSE(BoostPushes().empty());
    EXPECT_EQ(BoostPushes().back(), (Field{"Lifes_", "5"}));
}

TEST_F(Economy, RewardedGemsPayTheReportedAmountAndSwapTheGemsPanelForTheRewardPanel) {
    Panel("GemsShop")->SetActive(true);
    profile->currentReward = RewardedAdsType::GetGems;
    profile->CheckRewardedAds(15);

    // 20 + 15 = 35.
    EXPECT_EQ(InitScript::Gems, 35);
    EXPECT_EQ(prefs.Durable().GetInt("Gems"), 35);
    EXPECT_FALSE(Panel("GemsShop")->activeSelf());
    EXPECT_TRUE(Panel("Reward")->activeSelf());
}

TEST_F(Economy, ARewardedContinueGivesTheFailedLevelItsExtraMovesOrSeconds) {
    // The extra depends on what the level is limited by, not on the reported amount of 10: a level
    // out of moves gets 5, one out of time gets 30.
    for (const auto& [limit, extra] : {std::pair{LIMIT::MOVES, 5}, std::pair{LIMIT::TIME, 30}}) {
        GameObject& levelObject = world->CreateObject("LevelManager");
        auto& level = levelObject.AddComponent<LevelManager>();
        level.limitType = limit;
        // The limit starts at zero, as in a failed level, so afterwards it equals the extra alone.
        level.Limit = 0;
        Panel("PreFailed")->SetActive(true);
        const int lifes = InitScript::Lifes;
        const int gems = InitScript::Gems;

        profile->currentReward = RewardedAdsType::GetGoOn;
        profile->CheckRewardedAds(10);

        EXPECT_EQ(level.Limit, extra);
        EXPECT_EQ(level.gameStatus(), GameState::Playing);
        EXPECT_FALSE(Panel("PreFailed")->activeSelf());
        EXPECT_EQ(InitScript::Lifes, lifes);
        EXPECT_EQ(InitScript::Gems, gems);
        // The old level is destroyed and a frame is run before the next round creates its own, so
        // the reward cannot reach the wrong one.
        world->Destroy(levelObject);
        Frames();
    }
}

TEST_F(Economy, ABoosterPackIsPaidThenStockedWithTwoPushes) {
    profile->AddGems(5);  // 25
    const size_t before = BoostPushes().size();
    // Clears earlier sounds, so the count at the end belongs to this purchase.
    world->RecordedAudio().Clear();

    ASSERT_TRUE(profile->BuyBoostPack(BoostType::Bomb, 10, 3));
    Frames();

    EXPECT_EQ(InitScript::Gems, 15);
    EXPECT_EQ(prefs.Durable().GetInt("Gems"), 15);
    EXPECT_EQ(prefs.Durable().GetInt("Bomb"), 5);
    // The order counts: gems are paid first (25 - 10 = 15), then the booster is stocked (2 + 3 =
    // 5).
    EXPECT_EQ(PushesSince(before), (std::vector<Field>{{"Gems_", "15"}, {"Boost_4", "5"}}));
    EXPECT_EQ(world->RecordedAudio().CountOf("cash"), 1);
}

TEST_F(Economy, APurchaseWithTooFewGemsSpendsNothing) {
    // Wrapping the calls gives three differently shaped purchases one signature. All cost more
    // than the 9 gems set below: 21, 10 and 21.
    const std::vector<std::pair<const char*, std::function<bool(InitScript&)>>> purchases{
        {"booster pack", [](InitScript& p) { return p.BuyBoostPack(BoostType::Stripes, 21, 3); }},
        {"life refill", [](InitScript& p) { return p.BuyLifeRefill(); }},
        {"plain spend", [](InitScript& p) { return p.SpendGems(21); }},
    };
    profile->lifes(0);
    for (const auto& [name, buy] : purchases) {
        // Written straight to the static, then a frame is run, so that pushes still waiting leave
        // before the counts are taken.
        InitScript::Gems = 9;  // one short of refilling five lives
        Frames();
        const size_t pushes = BoostPushes().size();
        const int saves = prefs.SaveCount();
        world->RecordedAudio().Clear();

        EXPECT_FALSE(buy(*profile)) << name;
        Frames();
        EXPECT_EQ(InitScript::Gems, 9) << name;
        EXPECT_EQ(InitScript::Lifes, 0) << name;
        // The starting stock of 2 must be untouched.
        EXPECT_EQ(profile->BoostCount(BoostType::Stripes), 2) << name;
        EXPECT_EQ(BoostPushes().size(), pushes) << name;
        EXPECT_EQ(prefs.SaveCount(), saves) << name;
        EXPECT_EQ(world->RecordedAudio().CountOf("cash"), 0) << name;
    }
}

TEST_F(Economy, LifeRefillCostsTwoGemsPerMissingLife) {
    for (int lifes = 0; lifes <= 5; ++lifes) {
        profile->lifes(lifes);
        InitScript::Gems = 100;
        // With 3 lives two are missing, so the price is 4 and 96 gems remain. With 5 lives the
        // price is 0 and the purchase still succeeds.
        const int price = 2 * (5 - lifes);
        EXPECT_EQ(profile->LifeRefillPrice(), price) << lifes;
        ASSERT_TRUE(profile->BuyLifeRefill());
        EXPECT_EQ(InitScript::Lifes, 5);
        EXPECT_EQ(InitScript::Gems, 100 - price) << lifes;
    }
    EXPECT_EQ(InitScript::PreGameOverContinuePrice, 12);
}

// The largest reward an ad network could report, on a well-stocked profile: counts stop at the
// top instead of wrapping round to a debt.
TEST_F(Economy, CurrencyCountsStopAtTheirLimit) {
    constexpr int most = std::numeric_limits<int>::max();
    // Makes it 38 gems, so adding the largest int would overflow without a limit.
    profile->AddGems(18);
    profile->currentReward = RewardedAdsType::GetGems;
    profile->CheckRewardedAds(most);
    EXPECT_EQ(InitScript::Gems, most);
    EXPECT_EQ(prefs.Durable().GetInt("Gems"), most);

    // A price of 0 leaves the gems alone. The first call already passes the limit because of the 2
    // in stock, and the second starts from the limit itself.
    profile->BuyBoost(BoostType::Bomb, 0, most);
    profile->BuyBoost(BoostType::Bomb, 0, 5);
    EXPECT_EQ(profile->BoostCount(BoostType::Bomb), most);

    profile->lifes(most);
    // One more life at the limit changes nothing; GetLife then brings the count down to the cap.
    profile->RestoreLifesonAD();
    EXPECT_EQ(InitScript::Lifes, most);
    EXPECT_EQ(profile->GetLife(), profile->CapOfLife);
}

TEST_F(Economy, UsingABoosterWithoutStockChangesNothing) {
    // The stock goes 2, 1, 0 and stays at 0 on the third call instead of turning negative.
    for (int i = 0; i < 3; ++i) profile->SpendBoost(BoostType::Hand);
    EXPECT_EQ(profile->BoostCount(BoostType::Hand), 0);
    Frames();
    ASSERT_FALSE(BoostPushes().empty());
    EXPECT_EQ(BoostPushes().back(), (Field{"Boost_6", "0"}));
}

// Every change of lives, gems or boosters survives a crash right after it.
struct Change {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(InitScript&)> apply;
    // The key is looked up in prefs after the crash, so it must be the saved name and not the one
    // used in pushes.
    const char* key;
    int expected;
};

class EveryChange : public Economy, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryChange, IsFlushedAtOnce) {
    // Two lives leave room both ways: adding 9 stops at 5, and spending 3 stops at 0.
    profile->lifes(2);
    GetParam().apply(*profile);
    // No frame runs between the change and the crash, so a save put off until the end of the frame
    // would be lost.
    prefs.Crash();
    EXPECT_EQ(prefs.GetInt(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EveryChange,
    ::testing::Values(Change{"AddLife", [](InitScript& p) { p.AddLife(1); }, "Lifes", 3},
                      Change{"AddLifeCapped", [](InitScript& p) { p.AddLife(9); }, "Lifes", 5},
                      Change{"SpendLife", [](InitScript& p) { p.SpendLife(1); }, "Lifes", 1},
                      Change{"SpendTooMany", [](InitScript& p) { p.SpendLife(3); }, "Lifes", 0},
                      Change{"RestoreLifes", [](InitScript& p) { p.RestoreLifes(); }, "Lifes", 5},
                      Change{"RestoreLifesonAD", [](InitScript& p) { p.RestoreLifesonAD(); }, "Lifes", 3},
                      Change{"AddGems", [](InitScript& p) { p.AddGems(7); }, "Gems", 27},
                      Change{"SpendGems", [](InitScript& p) { p.SpendGems(7); }, "Gems", 13},
                      Change{"BuyBoost", [](InitScript& p) { p.BuyBoost(BoostType::Colorful_bomb, 0, 3); },
                             "Colorful_bomb", 5},
                      Change{"SpendBoost", [](InitScript& p) { p.SpendBoost(BoostType::ExtraTime); }, "ExtraTime", 1}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(Economy, NothingGoesToTheCloudWhileNobodyIsLoggedIn) {
    CloseGame();
    OpenGame(false);
    // Counted after the game has been reopened, so writes made by opening it do not matter.
    const size_t before = cloud.Writes().size();
    profile->SpendLife(1);
    profile->AddGems(3);
    profile->BuyBoost(BoostType::Hand, 0, 1);

    EXPECT_EQ(cloud.Writes().size(), before);
    // Still computed locally, for the next upload.
    EXPECT_EQ(InitScript::otherData->at("NextLifeTime"), calendar.LocalText(calendar.Now() + Seconds{900}));
}

TEST_F(Economy, WithoutASocialControllerTheProfileStillWorks) {
    world->Destroy(world->Find("SocialController"));
    // The frame lets the destruction finish, and the check below makes sure the controller is
    // really gone before the profile is used.
    Frames();
    ASSERT_EQ(SocialController::Instance, nullptr);

    profile->SpendLife(1);
    EXPECT_TRUE(profile->BuyBoostPack(BoostType::Packages, 5, 1));
    // 2 + 1 = 3: buying and saving must not depend on the controller.
    EXPECT_EQ(prefs.Durable().GetInt("Packages"), 3);
}

}  // namespace
}  // namespace sugarloop
