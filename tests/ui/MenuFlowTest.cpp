/*
 * Plays through the panels around a level: start panel, tutorial, banner, the offer after the last
 * move, failure panel, shops and rewarded videos. Tests reach their starting point with
 * ChooseLevel or RunOutOfMoves, call the panel's AnimationManager as a button would, and step the
 * world until the game state or the panel has changed. Lives and gems are static members of
 * InitScript, so they are compared with a value read or set before the action.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/RecordingNativeDialogs.h"
#include "platform/ScriptedReachability.h"
#include "platform/Settings.h"
#include "platform/local/LocalAdvertising.h"
#include "services/AdsManager.h"
#include "services/ShowRewardedVideoScript1.h"
#include "ui/MenuFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace sugarloop::testing {
namespace {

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
    // The level is 6 by 6, 36 cells, so more than 30 items means the board was really filled.
    EXPECT_GT(level().GetAllItems().size(), 30u);
}

TEST_F(MenuFlow, AFirstPlayOfLevelOneWaitsBehindTheTutorialOnce) {
    struct Case {
        int tutorialon;
        int unlocked;
        bool shown;
    };
    // The tutorial needs both conditions, an unset flag and level 1 as the highest unlocked; the
    // second and third cases each break one. All three run in the same scene, which is why each
    // round sets both values and ends on the map.
    for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{0, 2, false}}) {
        SCOPED_TRACE(::testing::Message() << "tutorialon " << c.tutorialon << " unlocked " << c.unlocked);
        world().Prefs().SetInt("tutorialon", c.tutorialon);
        world().Prefs().SetInt("CurrentUnlockedLevel", c.unlocked);
        ChooseLevel();
        Controller("MenuPlay").Play();
        ASSERT_TRUE(world().AdvanceUntil([&] { return level().gameStatus() != GameState::PrepareGame; }, 4));
        world().Advance(0.5f);
        EXPECT_EQ(Panel("TutorialGame")->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(level().gameStatus(), GameState::Pause);
            // Showing the tutorial sets the flag, which is what keeps it to once.
            EXPECT_EQ(world().Prefs().GetInt("tutorialon", 0), 1);
            // The board, stopped part way into the screen, stays out of sight behind the tutorial.
            EXPECT_FALSE(level().GameField->activeSelf());
            Panel("TutorialGame")->Find("Image/Play")->GetComponent<Button>()->onClick();
            EXPECT_FALSE(Panel("TutorialGame")->activeSelf());
        }
        EXPECT_TRUE(level().GameField->activeSelf());
        EXPECT_TRUE(world().AdvanceUntil([&] { return level().gameStatus() == GameState::Playing && board.IsSettled(); }, 8));
        level().gameStatus(GameState::Map);
    }
}

TEST_F(MenuFlow, TheFailurePanelTicksTheGoalsThatWereReached) {
    // A fatal failure inside the helper only returns from the helper, so the macro is needed to
    // end the test too.
    ASSERT_NO_FATAL_FAILURE(RunOutOfMoves());
    // The score reaches the first star, the goal of this level, only after CheckWinLose has run
    // out of moves. The failure panel therefore has a reached goal to tick.
    level().Score = level().star1;
    world().Advance(1);
    Controller("PreFailed").GiveUp();
    ASSERT_TRUE(world().AdvanceUntil([&] { return Panel("MenuFailed")->activeSelf(); }, 2));
    world().Advance(0.5f);
    // A score level: its goal is the score.
    for (const char* row : {"1", "2"}) {
        EXPECT_TRUE(Panel("MenuFailed")->Find(std::string("Image/TargetCheck") + row)->activeSelf());
        EXPECT_FALSE(Panel("MenuFailed")->Find(std::string("Image/TargetUnCheck") + row)->activeSelf());
    }
}

TEST_F(MenuFlow, BackKeyOnTheStartPanelClosesItForFree) {
    ChooseLevel();
    // Lives are spent by Play and not by opening the panel, so closing it costs nothing.
    const int lives = InitScript::Lifes;
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
    EXPECT_EQ(InitScript::Lifes, lives);
}

// A level file with a bad grid row: the start panel must not take a life for an empty board.
TEST_F(MenuFlow, ABrokenLevelSpendsNothingAndSaysWhy) {
    world().resources.SetText("Levels/1", "MODE 0\nSIZE 4/4\nLIMIT 0/20\nCOLOR LIMIT 5\n10 1x 10 10\n");
    ChooseLevel();
    const int lives = InitScript::Lifes;
    Controller("MenuPlay").Play();
    EXPECT_EQ(InitScript::Lifes, lives);
    EXPECT_EQ(world().Prefs().GetInt("Lifes"), lives);
    EXPECT_NE(level().gameStatus(), GameState::PrepareGame);
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
    ASSERT_TRUE(Panel("Message")->activeSelf());
    EXPECT_EQ(Panel("Message")->Find("Image/Title")->GetComponent<Text>()->text, "Level 1");
    EXPECT_EQ(Panel("Message")->Find("Image/Text")->GetComponent<Text>()->text,
              "This level cannot be played (line 5: cell code not two digits: '1x').");

    Panel("Message")->Find("Image/Ok")->GetComponent<Button>()->onClick();
    EXPECT_FALSE(Panel("Message")->activeSelf());
}

TEST_F(MenuFlow, ANextLevelThatCannotBePlayedOpensNoStartPanel) {
    // Level 2 exists but, at 2 by 2, is refused, so going on from level 1 ends in the message on
    // the map.
    world().resources.SetText("Levels/2", OpenLevel(2, 2));
    Panel("MenuFailed")->SetActive(true);
    Controller("MenuFailed").NextLevel_Replay("NextLevel");
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
    EXPECT_TRUE(Panel("Message")->activeSelf());
    EXPECT_EQ(level().gameStatus(), GameState::Map);

    // The back key closes the message as its button does.
    world().Step(frame);
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_FALSE(Panel("Message")->activeSelf());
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
    offer.BuyFailed(*Panel("PreFailed")->Find("Buy"));  // the banner is still moving in
    // A click during the move must cost nothing and add no moves; a second later the banner has
    // arrived and GiveUp is accepted.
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
    // Adding the difference brings the balance to exactly 10 whatever it was, so the 8 left show a
    // price of 2.
    profile->AddGems(10 - InitScript::Gems);
    Controller("PreFailed").BuyFailed(*Panel("PreFailed")->Find("Buy"));
    EXPECT_EQ(InitScript::Gems, 8);
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(level().Limit, level().ExtraFailedMoves);
    world().Advance(1);
    EXPECT_FALSE(Panel("PreFailed")->activeSelf());
}

// The same scene with the local advertising stand-in, the ads controller and the video buttons.
class RewardedPanels : public MenuFlow {
protected:
    // The base class has already built the scene and the panels. An ad takes 0.2 seconds to load,
    // so the half second at the end leaves it time to be ready before a test asks for it.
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
        // 1.2 seconds outlast the one-second countdown, so the ad can be closed as fully watched;
        // the 0.2 after closing give the reward time to arrive.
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
    EXPECT_TRUE(Panel("Reward")->activeSelf());
    EXPECT_FALSE(Panel("LiveShop")->activeSelf());
    EXPECT_EQ(Panel("Reward")->Find("Image/Icon")->GetComponent<Image>()->sprite, "icon_life");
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
    // The network drops only after the constructor has set up the ads, so it is the click itself
    // that has to find it missing.
    network.reachable = false;
    Panel("GemsShop")->SetActive(true);
    Controller("GemsShop").ShowAds();
    EXPECT_FALSE(sdk->Current());
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown().back().text, "No Internet Access");
}

}  // namespace
}  // namespace sugarloop::testing
