/*
 * Runs the local advertising SDK through loading, showing, closing and rewarding on a clock that
 * moves only when a test advances it. The fixture fixes all durations and writes each callback
 * into one list, so a test checks both which callbacks came and in what order. Callbacks arrive
 * while the clock advances, not inside the calls, so a short advance follows Show or Close before
 * the list is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/local/LocalAdvertising.h"

namespace sugarloop {
namespace {

// Plays the local advertising SDK in a world on the virtual clock and notes every callback.
class LocalAdvertisingTest : public testing::Test {
protected:
    // The settings come by value: a test's own choices, such as adFill, are kept, while the times
    // and the reward are replaced by the numbers the tests count on.
    LocalAdvertising& Sdk(Settings settings) {
        settings.adLoadSeconds = 1;
        settings.adInterstitialCountdownSeconds = 3;
        settings.adRewardedCountdownSeconds = 5;
        settings.adRewardAmount = 7;
        return world.CreateObject("Ads").AddComponent<LocalAdvertising>(settings);
    }
    // The caller owns the advertisement, and destroying it ends its callbacks. Leaving the
    // application is not noted here; the test that needs it sets that callback itself.
    std::unique_ptr<Advertisement> Made(LocalAdvertising& sdk, AdFormat format) {
        auto ad = sdk.Create(format, format == AdFormat::Rewarded ? "rewarded" : "interstitial");
        ad->onLoaded = [this] { seen.push_back("loaded"); };
        ad->onFailedToLoad = [this](std::string_view why) { seen.push_back("failed: " + std::string(why)); };
        ad->onOpening = [this] { seen.push_back("opening"); };
        ad->onClosed = [this] { seen.push_back("closed"); };
        ad->onFailedToShow = [this](std::string_view) { seen.push_back("failed to show"); };
        ad->onRewardEarned = [this](int amount) { seen.push_back("reward " + std::to_string(amount)); };
        return ad;
    }

    World world;
    std::vector<std::string> seen;
};

TEST_F(LocalAdvertisingTest, NoFillInTheSettingsMakesLoadsFailAfterTheLatency) {
    Settings settings;
    settings.adFill = false;
    auto& sdk = Sdk(settings);
    auto ad = Made(sdk, AdFormat::Interstitial);
    ad->Load({{"Sugarloop"}});
    // At 0.9 of the 1 second nothing may be reported yet; the next advance reaches 1.1 and brings
    // the failure.
    world.Advance(0.9f);
    EXPECT_TRUE(seen.empty());
    world.Advance(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed: no fill"}));
    EXPECT_FALSE(ad->IsLoaded());
    // Showing an interstitial that never loaded must not open a panel.
    ad->Show();
    world.Advance(0.1f);
    EXPECT_FALSE(sdk.Current().has_value());
}

TEST_F(LocalAdvertisingTest, AnInterstitialCountsDownBeforeItCanBeClosed) {
    auto& sdk = Sdk({});
    auto ad = Made(sdk, AdFormat::Interstitial);
    ad->Load({});
    world.Advance(1.1f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    world.Advance(0.1f);
    auto panel = sdk.Current();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->unitId, "interstitial");
    EXPECT_FALSE(panel->closable);
    // A tenth of the 3 seconds has passed, so about 2.9 are left.
    EXPECT_GT(panel->secondsLeft, 2.5);
    // During the countdown Close refuses and returns false, and the panel stays.
    EXPECT_FALSE(sdk.Close());
    world.Advance(3);
    EXPECT_TRUE(sdk.Current()->closable);
    EXPECT_TRUE(sdk.Close());
    world.Advance(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advertisement is used up";
}

TEST_F(LocalAdvertisingTest, FollowingAnInterstitialOutOfTheGameEndsIt) {
    auto& sdk = Sdk({});
    auto ad = Made(sdk, AdFormat::Interstitial);
    bool left = false;
    ad->onLeftApplication = [&] { left = true; };
    ad->Load({});
    world.Advance(1.1f);
    ad->Show();
    world.Advance(0.1f);
    // Only about 0.1 of the 3 seconds have passed, so Close would still refuse; leaving for the
    // advertiser ends the panel all the same.
    sdk.LeaveApplication();
    world.Advance(0.1f);
    EXPECT_TRUE(left);
    EXPECT_FALSE(sdk.Current().has_value());
}

TEST_F(LocalAdvertisingTest, ARewardedAdvertisementPaysTheSettingsAmountWhenItsCountdownEnds) {
    auto& sdk = Sdk({});
    auto ad = Made(sdk, AdFormat::Rewarded);
    ad->Load({});
    world.Advance(1.1f);
    ad->Show();
    // Half a second before the countdown of 5 ends: the panel names the amount, but no reward has
    // been noted. The next second takes it to 5.5.
    world.Advance(4.5f);
    EXPECT_EQ(sdk.Current()->rewardAmount, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening"}));
    world.Advance(1);
    ASSERT_TRUE(sdk.Close());
    world.Advance(0.1f);
    // The reward has to come before the closing, so a listener for the closing can already count
    // on it.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "reward 7", "closed"}));
}

TEST_F(LocalAdvertisingTest, ShowingAnUnloadedRewardedAdvertisementReportsAFailureToShow) {
    auto& sdk = Sdk({});
    auto ad = Made(sdk, AdFormat::Rewarded);
    ad->Show();
    EXPECT_TRUE(seen.empty()) << "callbacks never run inside the call";
    world.Advance(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed to show"}));
}

TEST_F(LocalAdvertisingTest, ADestroyedAdvertisementHearsNothingMore) {
    auto& sdk = Sdk({});
    auto ad = Made(sdk, AdFormat::Interstitial);
    ad->Load({});
    world.Advance(1.1f);
    ad->Show();
    // Destroyed before the clock moves again, so even the "opening" that Show would bring is never
    // heard, and no panel may be left behind.
    ad.reset();
    world.Advance(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(sdk.Current().has_value());
}

}  // namespace
}  // namespace sugarloop
