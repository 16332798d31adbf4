#include <gtest/gtest.h>

#include <chrono>

#include "level/HeadlessBoard.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNotifications.h"
#include "player/InitScript.h"
#include "support/BoardFixture.h"
#include "platform/RecordingNativeDialogs.h"
#include "platform/ScriptedReachability.h"
#include "platform/Settings.h"
#include "platform/local/LocalAdvertising.h"
#include "services/AdsManager.h"
#include "services/ShowRewardedVideoScript1.h"
#include "ui/AnimationManager.h"
#include "ui/PanelControllers.h"

namespace sugarloop::testing {
namespace {

// The game's scene with the profile and the panel controllers, on the main menu.
class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}) {
        world().resources.SetText("Levels/1", OpenLevel(6, 6, "MODE 0\nLIMIT 0/1\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n"));
        profile = &world().CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
        PanelControllers::Attach(world());
        world().Prefs().SetInt("OpenLevel", 1);
        world().Step(frame);
    }

    World& world() { return board.world(); }
    LevelManager& level() { return board.level(); }
    GameObject* Panel(std::string_view name) { return world().Find("CanvasGlobal")->Find(name); }
    AnimationManager& Controller(std::string_view name) { return *Panel(name)->GetComponent<AnimationManager>(); }

    // A level chosen on the map: the start panel opens.
    void ChooseLevel() {
        level().LoadLevel();
        Panel("MenuPlay")->SetActive(true);
        world().Advance(0.5f);
    }

    // The level is started from its panel and played until its moves are spent: the offer opens.
    void RunOutOfMoves() {
        ChooseLevel();
        Controller("MenuPlay").Play();
        ASSERT_TRUE(world().AdvanceUntil([&] { return level().gameStatus() == GameState::Playing && board.IsSettled(); }, 8));
        level().Limit = 0;
        level().CheckWinLose();
    }

    static constexpr float frame = 1.0f / 60;
    HeadlessBoard board{3};
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    InitScript* profile = nullptr;
};

TEST_F(MenuFlow, PlaySpendsALifeAndTheBannerStartsTheBoard) {
    ChooseLevel();
    const int lives = InitScript::Lifes;
    Controller("MenuPlay").Play();
    EXPECT_EQ(InitScript::Lifes, lives - 1);
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
    EXPECT_EQ(level().gameStatus(), GameState::PrepareGame);
    GameObject* banner = world().Find("Canvas")->Find("PrePlay");
    EXPECT_TRUE(banner->activeSelf());
    ASSERT_TRUE(world().AdvanceUntil([&] { return level().gameStatus() == GameState::Playing; }, 6));
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_GT(level().GetAllItems().size(), 30u);
}

TEST_F(MenuFlow, BackKeyOnTheStartPanelClosesItForFree) {
    ChooseLevel();
    const int lives = InitScript::Lifes;
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
    EXPECT_EQ(InitScript::Lifes, lives);
}

TEST_F(MenuFlow, WithoutLivesPlayOpensTheLifeShop) {
    ChooseLevel();
    profile->SpendLife(InitScript::Lifes);
    Controller("MenuPlay").Play();
    EXPECT_TRUE(Panel("LiveShop")->activeSelf());
    EXPECT_NE(level().gameStatus(), GameState::PrepareGame);
}

TEST_F(MenuFlow, TheOfferToGoOnWaitsForTheBannerAndEndsTheLevelWhenDeclined) {
    ASSERT_NO_FATAL_FAILURE(RunOutOfMoves());
    ASSERT_EQ(level().gameStatus(), GameState::PreFailed);
    AnimationManager& offer = Controller("PreFailed");
    const int gems = InitScript::Gems;
    offer.BuyFailed(2);  // the banner is still moving in
    EXPECT_EQ(InitScript::Gems, gems);
    EXPECT_EQ(level().Limit, 0);
    world().Advance(1);
    offer.GiveUp();
    ASSERT_TRUE(world().AdvanceUntil([&] { return level().gameStatus() == GameState::GameOver; }, 2));
    EXPECT_TRUE(Panel("MenuFailed")->activeSelf());
    Controller("MenuFailed").CloseMenu();
    EXPECT_EQ(level().gameStatus(), GameState::Map);
}

TEST_F(MenuFlow, PayingOnTheOfferGoesOn) {
    ASSERT_NO_FATAL_FAILURE(RunOutOfMoves());
    world().Advance(1);
    profile->AddGems(10 - InitScript::Gems);
    Controller("PreFailed").BuyFailed(2);
    EXPECT_EQ(InitScript::Gems, 8);
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(level().Limit, level().ExtraFailedMoves);
    world().Advance(1);
    EXPECT_FALSE(Panel("PreFailed")->activeSelf());
}

// The same scene with the local advertising stand-in, the ads controller and the video buttons.
class RewardedPanels : public MenuFlow {
protected:
    RewardedPanels() {
        settings.adLoadSeconds = 0.2;
        settings.adRewardedCountdownSeconds = 1;
        sdk = &world().CreateObject("Advertising").AddComponent<LocalAdvertising>(settings);
        world().CreateObject("AdsManager").AddComponent<AdsManager>(*sdk, network, settings);
        world().CreateObject("RewardedVideo").AddComponent<ShowRewardedVideoScript1>(dialogs, network);
        world().Advance(0.5f);
    }
    // The player watches the advertisement to its end and closes it.
    void Watch() {
        ASSERT_TRUE(sdk->Current());
        world().Advance(1.2f);
        ASSERT_TRUE(sdk->Close());
        world().Advance(0.2f);
    }

    Settings settings;
    ScriptedReachability network;
    RecordingNativeDialogs dialogs;
    LocalAdvertising* sdk = nullptr;
};

TEST_F(RewardedPanels, AVideoInTheLifeShopGivesALife) {
    profile->SpendLife(2);
    const int lives = InitScript::Lifes;
    Panel("LiveShop")->SetActive(true);
    Controller("LiveShop").ShowAds();
    Watch();
    EXPECT_EQ(InitScript::Lifes, lives + 1);
}

TEST_F(RewardedPanels, AVideoOnTheOfferGoesOn) {
    ASSERT_NO_FATAL_FAILURE(RunOutOfMoves());
    world().Advance(1);
    Controller("PreFailed").ShowAds();
    Watch();
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(level().Limit, level().ExtraFailedMoves);
}

TEST_F(RewardedPanels, WithoutNetworkTheVideoSaysSo) {
    network.reachable = false;
    Panel("GemsShop")->SetActive(true);
    Controller("GemsShop").ShowAds();
    EXPECT_FALSE(sdk->Current());
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown().back().text, "No Internet Access");
}

}  // namespace
}  // namespace sugarloop::testing
