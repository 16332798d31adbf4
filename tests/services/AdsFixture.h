#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNativeDialogs.h"
#include "platform/RecordingNotifications.h"
#include "platform/ScriptedReachability.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/local/LocalAdvertising.h"
#include "player/InitScript.h"
#include "services/AdsManager.h"
#include "services/GameAnalytics.h"
#include "services/InterstitialPlacement.h"
#include "services/RemoteConfigData.h"
#include "services/ShowRewardedVideoScript1.h"

namespace sugarloop {

// Starts routines for the tests, as the level controller does in the game.
class RoutineHost : public Component {};

// A game scene with the local advertising SDK, the ads controller, the profile and the level
// controller's interstitial placement, run on the virtual clock.
class AdsFixture : public testing::Test {
protected:
    static constexpr float loadSeconds = 0.5f;
    static constexpr float countdownSeconds = 2;

    AdsFixture() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}) {}

    void SetUp() override {
        settings.adLoadSeconds = loadSeconds;
        settings.adInterstitialCountdownSeconds = countdownSeconds;
        settings.adRewardedCountdownSeconds = countdownSeconds;
        settings.adRewardAmount = 4;
    }

    // Builds the scene; a test may change `settings` first.
    void OpenGame() {
        sdk = &world.CreateObject("Ads").AddComponent<LocalAdvertising>(settings);
        ads = &world.CreateObject("AdsManager").AddComponent<AdsManager>(*sdk, network, settings);
        profile = &world.CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
        video = &world.CreateObject("RewardedVideo").AddComponent<ShowRewardedVideoScript1>(dialogs, network);
        host = &world.CreateObject("LevelManager").AddComponent<RoutineHost>();
        placement.showBlankLoading = [this](bool shown) { blankShown = shown; };
        world.Step(frame);
    }

    // Closes the advertisement on screen once its countdown allows, as the player would.
    void ClosePanelWhenAllowed() {
        if (!sdk->Current()) return;
        world.Advance(countdownSeconds + 0.1f);
        ASSERT_TRUE(sdk->Close());
        world.Advance(0.2f);
    }

    World world;
    Settings settings;
    ScriptedReachability network;
    RecordingNativeDialogs dialogs;
    RecordingNotifications notifications;
    ManualCalendarClock calendar;
    InterstitialPlacement placement{world.Prefs(), network, world.clock};
    LocalAdvertising* sdk = nullptr;
    AdsManager* ads = nullptr;
    InitScript* profile = nullptr;
    ShowRewardedVideoScript1* video = nullptr;
    RoutineHost* host = nullptr;
    bool blankShown = false;
    static constexpr float frame = 1.0f / 60;
};

}  // namespace sugarloop
