/*
 * Runs a level scene with analytics, advertising and the interstitial policy attached, and checks
 * what each of them hears when the game state changes. The tests call Open themselves, some of
 * them once per round, then set states on the level and look at the recorder, the ads controller
 * or the policy. The policy is owned by the fixture and only lent to the level.
 */
#include <optional>
#include <string>
#include <vector>

#include "level/LevelPlayFixture.h"
#include "platform/RecordingAnalytics.h"
#include "platform/ScriptedReachability.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/Settings.h"
#include "platform/local/LocalAdvertising.h"
#include "player/ProfileKeys.h"
#include "services/AdsManager.h"
#include "services/AnalyticsInfo.h"
#include "services/GameAnalytics.h"
#include "services/InterstitialPlacement.h"

namespace sugarloop::testing {
namespace {

// A level scene with the services that hear the level's news: analytics, the ads controller and
// the interstitial policy the return to the map waits on.
class LevelServices : public LevelPlay {
protected:
    void Open() {
        Start(OpenLevel(5, 5));
        World& w = world();
        w.CreateObject("GameAnalytics").AddComponent<GameAnalytics>(analytics, remote);
        w.CreateObject("AnalyticsInfo").AddComponent<AnalyticsInfo>();
        sdk = &w.CreateObject("Advertising").AddComponent<LocalAdvertising>(settings);
        ads = &w.CreateObject("AdsManager").AddComponent<AdsManager>(*sdk, network, settings);
        // Built anew at each Open, so the counts start from zero and the policy uses the prefs and
        // clock of the current world.
        placement.emplace(w.Prefs(), network, w.clock);
        // A plain pointer into the optional: the emplace above ends the previous policy, so the
        // level has to be given the new one each time.
        level().adPolicy = &*placement;
        placement->showBlankLoading = [this](bool shown) { blank.push_back(shown); };
        placement->enableMapScrolling = [this] { scrolled = true; };
        // The components need this step to start and ask for the check before it can be answered.
        w.Step(frame);
        analytics.AnswerCheck(true);
        w.Step(frame);
        // Drops the Current_Level property that the answered check sends, so that Logged holds
        // only the news of the level.
        analytics.Clear();
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> names;
        for (const auto& entry : analytics.Entries()) names.push_back(entry.name);
        return names;
    }

    RecordingAnalytics analytics;
    ScriptedRemoteConfig remote;
    Settings settings;
    ScriptedReachability network;
    LocalAdvertising* sdk = nullptr;
    AdsManager* ads = nullptr;
    std::optional<InterstitialPlacement> placement;
    std::vector<bool> blank;
    bool scrolled = false;
};

TEST_F(LevelServices, AnalyticsHearsTheEndOfALevelOnceAfterItsScreen) {
    const struct {
        GameState end;
        std::vector<std::string> logged;
    } cases[] = {{GameState::GameOver, {"Open_Screen", "level_failed"}},
                 {GameState::Win, {"Open_Screen", "level_end", "post_score"}}};
    for (const auto& c : cases) {
        Open();
        world().Prefs().SetInt(ProfileKeys::OpenLevel.name, 1);
        // Stored under the same level number as OpenLevel, because the score reported for a win is
        // read from here.
        world().Prefs().SetInt(ProfileKeys::Score(1), 4250);
        level().gameStatus(c.end);
        // Setting the same state again must add nothing to the log.
        level().gameStatus(c.end);
        EXPECT_EQ(Logged(), c.logged);
        if (c.end == GameState::Win) {
            const AnalyticsParameter score{"score", std::int64_t{4250}};
            // The last parameter of the last entry, which for a win is the score of post_score.
            EXPECT_EQ(analytics.Entries().back().parameters.back(), score) << "the best score stored";
        }
    }
}

TEST_F(LevelServices, PreparingALevelLoadsTheInterstitial) {
    Open();
    level().gameStatus(GameState::Map);
    // The Map state alone must not ask for an interstitial; the change to PrepareGame does.
    EXPECT_FALSE(ads->INT_LevelWin.interstitialAD);
    level().gameStatus(GameState::PrepareGame);
    EXPECT_TRUE(ads->INT_LevelWin.interstitialAD);
}

TEST_F(LevelServices, TheReturnToTheMapTellsThePolicyHowTheLevelEnded) {
    for (const bool menuPlay : {false, true}) {
        Open();
        level().gameStatus(GameState::GameOver);
        level().isMenuPlay = menuPlay;
        level().gameStatus(GameState::Map);
        // No frame is stepped after the change to Map, so the policy's run has to be complete by
        // now, with the overlay raised and lowered once.
        EXPECT_EQ(placement->adFailIncrement, 1) << "a lost level counts towards the next interstitial";
        EXPECT_EQ(blank, (std::vector<bool>{true, false}));
        EXPECT_EQ(scrolled, !menuPlay) << "the start panel keeps the map still";
        EXPECT_EQ(level().adType, AD_TYPE::NONE);
        // These two members outlive Open, so the second round would otherwise see the results of
        // the first.
        blank.clear();
        scrolled = false;
    }
}

}  // namespace
}  // namespace sugarloop::testing
