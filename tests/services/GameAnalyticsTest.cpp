/*
 * Drives the game's static event calls against a recording analytics service and compares what
 * reached it, entry by entry and in order. The set-up builds a small world and steps it once but
 * leaves the service check unanswered, so each test decides whether and how to answer it. A
 * successful check itself records one Current_Level property, which is why the tests about later
 * events clear the recorder first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordingAnalytics.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/World.h"
#include "services/AnalyticsInfo.h"
#include "services/GameAnalytics.h"
#include "services/RemoteConfigData.h"

namespace sugarloop {
namespace {

using Entry = RecordingAnalytics::Entry;
using Parameters = std::vector<AnalyticsParameter>;

// An event leaves the value unset, while Property below leaves the parameters empty, so a
// comparison tells the two kinds apart even under the same name.
Entry Event(std::string name, Parameters parameters) { return {std::move(name), std::move(parameters), std::nullopt}; }
Entry Property(std::string name, std::string value) { return {std::move(name), {}, std::move(value)}; }

// A scene with the analytics component and the menus' entry point, run frame by frame.
class GameAnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        // This stored number is where the "12" in the expected Current_Level entries comes from;
        // it differs from the levels played, so the two cannot be mixed up.
        world.Prefs().SetInt("CurrentUnlockedLevel", 12);
        world.CreateObject("GameAnalytics").AddComponent<GameAnalytics>(analytics, remote);
        world.CreateObject("AnalyticsInfo").AddComponent<AnalyticsInfo>();
        // The components start during this step: right after it the first test finds the check
        // asked, and AnalyticsInfo::instance is ready for use.
        world.Step(1.0f / 60);
    }
    void AnswerCheck(bool available) {
        analytics.AnswerCheck(available, available ? "" : "service missing");
        world.Step(1.0f / 60);
    }
    // With the service ready each of these four calls leaves at least one entry, so an empty
    // record afterwards proves that all four were dropped.
    void PlayLevelEvents() {
        AnalyticsInfo::instance->changeScreen("Level Playing");
        GameAnalytics::LevelStart("7");
        GameAnalytics::LevelEndFail("7");
        GameAnalytics::AdFrequency(4);
    }

    World world;
    RecordingAnalytics analytics;
    ScriptedRemoteConfig remote;
};

TEST_F(GameAnalyticsTest, EventsBeforeTheServiceCheckAnswersAreDroppedNotQueued) {
    ASSERT_TRUE(analytics.CheckAsked());
    PlayLevelEvents();
    EXPECT_TRUE(analytics.Entries().empty());
    AnswerCheck(true);
    // The single entry comes from the check itself; nothing from the four earlier calls turns up
    // late.
    EXPECT_EQ(analytics.Entries(), std::vector<Entry>{Property("Current_Level", "12")});
    EXPECT_TRUE(GameAnalytics::isChecked);
}

TEST_F(GameAnalyticsTest, AFailedCheckSendsNoEventsButStillSetsTheLevelAndFetchesSettings) {
    AnswerCheck(false);
    PlayLevelEvents();
    EXPECT_FALSE(GameAnalytics::isChecked);
    EXPECT_EQ(analytics.Entries(), std::vector<Entry>{Property("Current_Level", "12")});
    EXPECT_TRUE(analytics.Collecting());
    ASSERT_EQ(remote.FetchesAsked().size(), 1u);
    // Five is neither the start value 3 nor the registered default 1, so reading it back shows
    // that the answer came through even after a failed check.
    remote.Answer(nlohmann::json{{"Ad_StartLevel", 5}});
    world.Step(1.0f / 60);
    EXPECT_EQ(RemoteConfigData::adsStartlevel, 5);
}

TEST_F(GameAnalyticsTest, RemoteSettingsStartOnlyOnceTheCheckHasAnswered) {
    // The set-up has already run a frame, so a fetch that did not wait for the check would show
    // here.
    EXPECT_TRUE(remote.FetchesAsked().empty());
    AnswerCheck(true);
    EXPECT_EQ(remote.FetchesAsked(), std::vector<double>{0});
}

TEST_F(GameAnalyticsTest, StartingLevelSevenReportsItAndTheHighestUnlockedLevel) {
    AnswerCheck(true);
    analytics.Clear();
    AnalyticsInfo::instance->changeScreen("Level Playing");
    GameAnalytics::LevelStart("7");
    // The order counts. Both level parameters come from the "7" passed in, as text and as a 64-bit
    // integer, while the property repeats the stored 12.
    EXPECT_EQ(analytics.Entries(),
              (std::vector<Entry>{Event("Open_Screen", {{"Screen_Name", std::string("Level Playing")}}),
                                  Event("level_start", {{"level_name", std::string("Level - 7")}, {"level", std::int64_t{7}}}),
                                  Property("Current_Level", "12")}));
}

TEST_F(GameAnalyticsTest, AWonLevelSendsLevelEndAndPostScoreWithTheSameScore) {
    AnswerCheck(true);
    analytics.Clear();
    GameAnalytics::LevelEnd("3", 4250);
    EXPECT_EQ(analytics.Entries(),
              (std::vector<Entry>{Event("level_end", {{"level_name", std::string("Level - 3")},
                                                      {"level", std::int64_t{3}},
                                                      {"score", std::int64_t{4250}}}),
                                  Event("post_score", {{"level", std::int64_t{3}}, {"score", std::int64_t{4250}}})}));
}

TEST_F(GameAnalyticsTest, ALostLevelAndAShownInterstitialAreReported) {
    AnswerCheck(true);
    analytics.Clear();
    GameAnalytics::LevelEndFail("9");
    GameAnalytics::AdFrequency(4);
    EXPECT_EQ(analytics.Entries(),
              (std::vector<Entry>{Event("level_failed", {{"level_name", std::string("Level - 9")}, {"level", std::int64_t{9}}}),
                                  Property("Ad_Frequency", "4")}));
}

TEST_F(GameAnalyticsTest, ALevelThatIsNoNumberSendsNothing) {
    AnswerCheck(true);
    analytics.Clear();
    // The whole text has to be a number: "7a" must not pass as 7, nor an empty text as 0.
    for (const char* level : {"", "7a", "seven"}) GameAnalytics::LevelStart(level);
    EXPECT_TRUE(analytics.Entries().empty());
}

TEST_F(GameAnalyticsTest, ASecondEntryPointRemovesItselfAndTheFirstStays) {
    AnalyticsInfo* first = AnalyticsInfo::instance;
    world.CreateObject("AnalyticsInfo (2)").AddComponent<AnalyticsInfo>();
    world.Step(1.0f / 60);
    // The step lets the newcomer remove its own object; the static pointer must not move to it,
    // because callers reach the component through that pointer.
    EXPECT_EQ(AnalyticsInfo::instance, first);
    EXPECT_EQ(world.Find("AnalyticsInfo (2)"), nullptr);
    EXPECT_NE(world.Find("AnalyticsInfo"), nullptr);
}

TEST_F(GameAnalyticsTest, EventsAfterTheComponentIsGoneReachNoService) {
    AnswerCheck(true);
    analytics.Clear();
    // The check had succeeded before, so the silence below can only come from the component's
    // removal.
    world.Destroy(world.Find("GameAnalytics"));
    world.Step(1.0f / 60);
    PlayLevelEvents();
    EXPECT_TRUE(analytics.Entries().empty());
}

}  // namespace
}  // namespace sugarloop
