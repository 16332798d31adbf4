/*
 * Drives the ads controller through the local advertising SDK on the virtual clock: an
 * advertisement is loaded, requested, on screen after a frame, and closed once its countdown
 * allows. OpenGame hands `settings` to the controller and the SDK, so a test changes them before
 * that call. Advancing by `loadSeconds` plus 0.1 s gives a load time to finish.
 */
#include <gtest/gtest.h>

#include "platform/RecordingAnalytics.h"
#include "platform/ScriptedRemoteConfig.h"
#include "services/AdsFixture.h"
#include "services/ShowInterstitialScript1.h"

namespace sugarloop {
namespace {

class AdsManagerTest : public AdsFixture {
protected:
    // The player watches the offered video to its end and closes it.
    void WatchRewardedVideo() {
        // A failed ASSERT leaves this helper but not the calling test, whose later checks still
        // run.
        ASSERT_TRUE(ads->RewardedReady());
        video->ShowRewardedVideoButtonClicked();
        world.Step(frame);
        ASSERT_TRUE(sdk->Current().has_value());
        ClosePanelWhenAllowed();
    }
};

TEST_F(AdsManagerTest, ARewardedVideoIsLoadedAtStartAndPaysTheChosenKind) {
    OpenGame();
    world.Advance(loadSeconds + 0.1f);
    const int lifes = InitScript::Lifes;
    const int gems = InitScript::Gems;

    // The kind is chosen before the video is watched. A life reward pays 1 although the network's
    // amount is 4, while gems pay that amount.
    profile->currentReward = RewardedAdsType::GetLifes;
    WatchRewardedVideo();
    EXPECT_EQ(InitScript::Lifes, lifes + 1);
    EXPECT_EQ(world.Prefs().GetInt("Lifes"), lifes + 1);

    world.Advance(1);  // watched inside the loading window, the successor loads once it closed
    profile->currentReward = RewardedAdsType::GetGems;
    WatchRewardedVideo();
    EXPECT_EQ(InitScript::Gems, gems + 4) << "gems pay the amount the ad network reports";
    EXPECT_EQ(world.Prefs().GetInt("AD_FREQUENCY"), 2);
}

TEST_F(AdsManagerTest, WithoutNetworkTheVideoButtonSaysSoAndShowsNothing) {
    OpenGame();
    world.Advance(loadSeconds + 0.1f);
    // The video has already had time to load, so the refusal comes from the lost network and not
    // from a missing advertisement.
    network.reachable = false;
    video->ShowRewardedVideoButtonClicked();
    world.Step(frame);
    EXPECT_EQ(dialogs.Shown(), (std::vector<RecordingNativeDialogs::Dialog>{{"Network", "No Internet Access", false}}));
    EXPECT_FALSE(sdk->Current().has_value());
}

TEST_F(AdsManagerTest, NoFillMeansNoVideoOffered) {
    settings.adFill = false;
    OpenGame();
    // The wait outlasts the load time, so not being ready means no fill rather than a load in
    // progress.
    world.Advance(loadSeconds + 0.1f);
    EXPECT_FALSE(ads->RewardedReady());
    video->ShowRewardedVideoButtonClicked();
    world.Step(frame);
    EXPECT_FALSE(sdk->Current().has_value());
}

TEST_F(AdsManagerTest, AShownInterstitialIsCountedAndReportedToAnalytics) {
    RecordingAnalytics analytics;
    ScriptedRemoteConfig remote;
    world.CreateObject("GameAnalytics").AddComponent<GameAnalytics>(analytics, remote);
    OpenGame();
    analytics.AnswerCheck(true);
    world.Step(frame);
    // Entries recorded during the start are dropped, so that the exact comparison below sees the
    // interstitial's alone.
    analytics.Clear();
    world.Prefs().SetInt("ShowAdFrequency", 6);

    ShowInterstitialScript1::LoadInterstitialButtonClicked();
    world.Advance(loadSeconds + 0.1f);
    ShowInterstitialScript1::ShowInterstitialButtonClicked();
    EXPECT_TRUE(AdsManager::adShowned);
    EXPECT_EQ(world.Prefs().GetInt("ShowAdFrequency"), 7);
    EXPECT_EQ(analytics.Entries(), (std::vector<RecordingAnalytics::Entry>{{"Ad_Frequency", {}, "7"}}));
    // ClosePanelWhenAllowed returns without closing when nothing is on screen, so a frame runs
    // first to let the advertisement appear.
    world.Step(frame);
    ClosePanelWhenAllowed();
    EXPECT_FALSE(AdsManager::adShowned);
}

TEST_F(AdsManagerTest, TheAdUnitsComeFromTheSettings) {
    settings.adInterstitialUnitId = "int-from-settings";
    settings.adRewardedUnitId = "rew-from-settings";
    OpenGame();
    EXPECT_EQ(ads->INT_LevelWin.ad_interstitialID, "int-from-settings");
    world.Advance(loadSeconds + 0.1f);
    video->ShowRewardedVideoButtonClicked();
    world.Step(frame);
    ASSERT_TRUE(sdk->Current().has_value());
    EXPECT_EQ(sdk->Current()->unitId, "rew-from-settings");
}

}  // namespace
}  // namespace sugarloop
