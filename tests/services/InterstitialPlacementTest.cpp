/*
 * Plays levels against the interstitial policy and notes after which of them an advertisement
 * appeared. Each parameterised case gives the remote answer, a run of levels and the expected
 * outcome of each; the policy keeps its counts between levels, so the order of a run matters. The
 * single tests below cover the ways out of the normal path: no settings yet, no network, nothing
 * loaded, an advertisement that stays open and a return from the start panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptedRemoteConfig.h"
#include "services/AdsFixture.h"
#include "services/ShowInterstitialScript1.h"

namespace sugarloop {
namespace {

struct Level {
    int number;
    bool won;
};

struct PlacementCase {
    const char* name;
    nlohmann::json remote;  // what the service answered
    std::vector<Level> levels;
    std::vector<bool> shown;  // an interstitial after each level
};

class InterstitialPlacementTest : public AdsFixture, public testing::WithParamInterface<PlacementCase> {
protected:
    // The remote settings as fetched at start-up.
    void Fetch(const nlohmann::json& answer) {
        // The fetch has to be asked before it can be answered, and the new values are in force
        // only after the poll.
        RemoteConfigData::FetchRemoteSettings(remote);
        remote.Answer(answer);
        remote.Poll();
    }

    // Prepares and ends one level, goes back to the map and closes any interstitial; true when
    // one appeared.
    bool PlayLevel(Level level) {
        // The level's number travels only through this stored value, so it has to be set before
        // the policy runs.
        world.Prefs().SetInt("OpenLevel", level.number);
        ShowInterstitialScript1::LoadInterstitialButtonClicked();
        // The load takes loadSeconds; the extra tenth puts the clock safely past it, so that a due
        // interstitial is ready.
        world.Advance(loadSeconds + 0.1f);
        placement.adType = level.won ? AD_TYPE::WIN : AD_TYPE::FAIL;
        host->StartCoroutine(placement.ShowIntertitials());
        world.Step(frame);
        bool appeared = sdk->Current().has_value();
        EXPECT_EQ(blankShown, appeared) << "the blank overlay stays exactly while the interstitial is up";
        ClosePanelWhenAllowed();
        // One more frame lets the waiting coroutine notice the closed panel, take the overlay down
        // and reset adType.
        world.Step(frame);
        EXPECT_FALSE(blankShown);
        EXPECT_EQ(placement.adType, AD_TYPE::NONE);
        return appeared;
    }

    ScriptedRemoteConfig remote;
};

TEST_P(InterstitialPlacementTest, TriesAnInterstitialWhenTheCountersAndSwitchesSaySo) {
    OpenGame();
    Fetch(GetParam().remote);
    std::vector<bool> shown;
    for (Level level : GetParam().levels) shown.push_back(PlayLevel(level));
    EXPECT_EQ(shown, GetParam().shown);
    // Adding the flags counts the true ones: false, true, false, true, false gives 2. The stored
    // count must rise for shown interstitials only.
    int expectedCount = 0;
    for (bool s : GetParam().shown) expectedCount += s;
    EXPECT_EQ(world.Prefs().GetInt("ShowAdFrequency"), expectedCount);
}

constexpr Level win1{1, true}, fail1{1, false}, win2{2, true}, win3{3, true}, win5{5, true}, fail5{5, false};

// In WinCounterThreeCountsWinsOnly the wins count 1, 2, 3; the loss between them has its own
// counter of 1 and shows at once, the third win shows and resets, and the last win is 1 again. In
// WinsBelowTheStartLevelStillCount two wins on level 2 bring the count to 2, but level 2 is below
// 3; the first win on level 3 therefore shows at once, and the next starts over at 1. A counter of
// 2.9 acts as 2, so the second and fourth wins show.
INSTANTIATE_TEST_SUITE_P(
    Policies, InterstitialPlacementTest,
    testing::Values(
        PlacementCase{"RegisteredDefaultsTryAfterEveryLevel", nlohmann::json::object(), {win1, fail1, win1, fail1},
                      {true, true, true, true}},
        PlacementCase{"WinCounterThreeCountsWinsOnly", {{"Ad_LevelWin_Counter", 3}, {"Ad_LevelFail_Counter", 1}},
                      {win5, fail5, win5, win5, win5},
                      {false, true, false, true, false}},
        PlacementCase{"WinsBelowTheStartLevelStillCount", {{"Ad_LevelWin_Counter", 2}, {"Ad_StartLevel", 3}},
                      {win2, win2, win3, win3},
                      {false, false, true, false}},
        PlacementCase{"FractionalCounterTruncates", {{"Ad_LevelWin_Counter", 2.9}}, {win5, win5, win5, win5},
                      {false, true, false, true}},
        PlacementCase{"AdsLiveOffStopsEveryKind", {{"AdsLive", false}, {"Ads_At_LevelWin", true}, {"Ads_At_LevelFail", true}},
                      {win5, fail5, win5, fail5},
                      {false, false, false, false}},
        PlacementCase{"LossesOffLeavesWins", {{"Ads_At_LevelFail", false}}, {fail5, win5}, {false, true}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(InterstitialPlacementTest, BeforeTheRemoteSettingsArriveLevelsBelowThreeShowNone) {
    OpenGame();
    // A braced list is evaluated from left to right, so level 2 is played first. The start level
    // is inclusive: level 3 itself shows one.
    EXPECT_EQ((std::vector<bool>{PlayLevel(win2), PlayLevel(win3)}), (std::vector<bool>{false, true}));
}

TEST_F(InterstitialPlacementTest, WithoutNetworkNothingIsTriedAndTheCountKeepsGrowing) {
    OpenGame();
    Fetch({{"Ad_LevelWin_Counter", 2}});
    network.reachable = false;
    EXPECT_FALSE(PlayLevel(win5));
    EXPECT_FALSE(PlayLevel(win5));
    // The second win was due at a counter of 2 but was not tried, so the count stays. The next win
    // makes it 3, and being past the counter is enough.
    EXPECT_EQ(placement.adWinIncrement, 2);
    network.reachable = true;
    EXPECT_TRUE(PlayLevel(win5)) << "the grown count tries at the next win";
}

TEST_F(InterstitialPlacementTest, AnInterstitialNotLoadedWhenDueResetsTheCountAndShowsNothing) {
    settings.adFill = false;
    OpenGame();
    Fetch(nlohmann::json::object());
    EXPECT_FALSE(PlayLevel(win5));
    // Unlike a missing network, a missing advertisement uses up the turn: the count falls back to
    // 0, while the stored number of shown interstitials stays at 0.
    EXPECT_EQ(placement.adWinIncrement, 0);
    EXPECT_EQ(world.Prefs().GetInt("ShowAdFrequency"), 0);
}

TEST_F(InterstitialPlacementTest, AnInterstitialThatNeverClosesReleasesTheMapAfterTheBound) {
    OpenGame();
    Fetch(nlohmann::json::object());
    bool scrolling = false;
    placement.enableMapScrolling = [&] { scrolling = true; };
    // The steps of PlayLevel are repeated here because that helper closes the panel, and this test
    // must leave it open.
    world.Prefs().SetInt("OpenLevel", 5);
    ShowInterstitialScript1::LoadInterstitialButtonClicked();
    world.Advance(loadSeconds + 0.1f);
    placement.adType = AD_TYPE::WIN;
    host->StartCoroutine(placement.ShowIntertitials());
    // One second before the bound everything is still held; the two seconds further down end one
    // second past it, when overlay, flag and scrolling are released together.
    world.Advance(InterstitialPlacement::maxAdSeconds - 1);
    EXPECT_TRUE(blankShown);
    EXPECT_FALSE(scrolling);
    world.Advance(2);
    EXPECT_FALSE(blankShown);
    EXPECT_FALSE(AdsManager::adShowned);
    EXPECT_TRUE(scrolling);
}

TEST_F(InterstitialPlacementTest, TheStartPanelKeepsTheMapStillOnce) {
    OpenGame();
    int enabled = 0;
    placement.enableMapScrolling = [&] { ++enabled; };
    // The first run uses up this flag and leaves scrolling alone; the second finds it cleared and
    // enables scrolling, hence exactly one call.
    placement.isMenuPlay = true;
    for (int i = 0; i < 2; ++i) {
        host->StartCoroutine(placement.ShowIntertitials());
        world.Step(frame);
    }
    EXPECT_EQ(enabled, 1);
    EXPECT_FALSE(placement.isMenuPlay);
}

}  // namespace
}  // namespace sugarloop
