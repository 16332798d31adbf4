/*
 * Opens and closes the panels under CanvasGlobal and checks which ones are left open, what was
 * spent and what was stored. The tests call the panels' controllers directly or queue the back
 * key, and the world then needs a step before the effect can be read. Much of the state is static,
 * such as the gems and lives in InitScript, its gtom flags and LevelsMap::scrollingEnabled, so
 * several tests check that closing a panel puts it back. The fixture puts the game on the map with
 * all panels closed before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptedReachability.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "Version.h"
#include "ui/BoostIcon.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/GUIEvents.h"
#include "ui/LevelsMap.h"
#include "ui/MenuFixture.h"
#include "ui/Tutorial.h"

namespace sugarloop::testing {
namespace {

// The global panels over the map, opened and closed the way their buttons and the back key do.
class GlobalPanels : public MenuFlow {
protected:
    // The status is set to Map before the panels are closed, and the step at the end lets the
    // scene take in both changes before a test begins.
    GlobalPanels() {
        canvas = CanvasGlobalUI::Instance;
        canvas->network = &network;
        canvas->storePageUrl = "https://store.example/sugarloop";
        level().gameStatus(GameState::Map);
        CloseAll();
        world().Step(frame);
    }

    // The game opens on the main menu; these tests start from the bare map.
    void CloseAll() {
        for (GameObject* panel : world().Find("CanvasGlobal")->Children()) panel->SetActive(false);
    }

    // The key is only queued here; the step that follows is what delivers it.
    void Back() {
        world().input.QueueBack();
        world().Step(frame);
    }

    // Half a second of world time passes after the panel is switched on, so a test does not act on
    // a panel in its first frame.
    void Open(std::string_view name) {
        Panel(name)->SetActive(true);
        world().Advance(0.5f);
    }

    // Looks at the direct children only and keeps their order in the scene, so an expected list
    // with several names would have to follow that order.
    std::vector<std::string> OpenPanels() {
        std::vector<std::string> open;
        for (const GameObject* child : world().Find("CanvasGlobal")->Children()) {
            if (child->activeSelf()) open.push_back(child->name);
        }
        return open;
    }

    std::string Label(std::string_view panel, std::string_view path) {
        return Panel(panel)->Find(path)->GetComponent<Text>()->text;
    }

    ScriptedReachability network;
    CanvasGlobalUI* canvas = nullptr;
};

TEST_F(GlobalPanels, TheBackKeyClosesThePanelsOfItsTableAndLeavesTheOthers) {
    profile->SpendLife(2);  // the life shop only opens below the cap
    struct Case {
        const char* panel;
        std::vector<std::string> openAfter;
    };
    // The last two rows are panels the back key must leave open, so their openAfter names the
    // panel itself.
    const Case cases[] = {
        {"MainMenu", {"Quit"}},  // closing the main menu asks before quitting
        {"Quit", {}},
        {"BoostInfo", {}},
        {"GemsShop", {}},
        {"LiveShop", {}},
        {"Reward", {}},
        {"Settings", {}},
        {"MenuPlay", {}},
        {"PreFailed", {"PreFailed"}},
        {"MenuPause", {"MenuPause"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        CloseAll();
        Open(c.panel);
        Back();
        // Back already ran one frame; this second one gives a panel opened in answer to the key,
        // such as Quit, time to settle.
        world().Step(frame);
        EXPECT_EQ(OpenPanels(), c.openAfter);
    }
}

TEST_F(GlobalPanels, TheHelpPagesPageWithinTheirEndsAndCloseWithTheMainMenu) {
    Open("MainMenu");
    Controller("MainMenu").Info();
    world().Advance(0.5f);
    auto& pages = *Panel("Tutorial")->GetComponent<Tutorial>();
    // Gives the index of the first active page, or -1 when none is active, so a lost page cannot
    // be mistaken for page 0.
    const auto shownPage = [&] {
        for (size_t k = 0; k < pages.sprites.size(); ++k) {
            if (pages.sprites[k]->activeSelf()) return static_cast<int>(k);
        }
        return -1;
    };
    EXPECT_EQ(shownPage(), 0);
    pages.Back();
    EXPECT_EQ(shownPage(), 0);
    // Goes on past the end on purpose. With 4 pages there are 6 calls: 3 reach index 3, and the
    // other 3 must leave it there.
    for (size_t k = 0; k < pages.sprites.size() + 2; ++k) pages.Next();
    EXPECT_EQ(shownPage(), static_cast<int>(pages.sprites.size()) - 1);
    Back();  // both the pages and the main menu under them close; no quit prompt
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(InitScript::gtom2, 0);
    EXPECT_TRUE(LevelsMap::scrollingEnabled);
}

TEST_F(GlobalPanels, SettingsFromTheMainMenuLeadBackToItButNotFromTheMap) {
    Open("MainMenu");
    GameObject& fromMenu = *Panel("MainMenu")->Find("Settings");
    fromMenu.GetComponent<GUIEvents>()->Settings();
    // Closing the main menu normally brings up the quit prompt. Coming through Settings it must
    // not, so Settings has to be the only panel left.
    Controller("MainMenu").CloseMenu();
    EXPECT_EQ(OpenPanels(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(Label("Settings", "Image/Version"), "Version - " + std::string(Version));
    EXPECT_FALSE(LevelsMap::scrollingEnabled);
    Controller("Settings").CloseMenu1();
    EXPECT_EQ(OpenPanels(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(InitScript::gtom1, 0);

    Panel("MainMenu")->SetActive(false);
    // The way in from the map uses Settings1, which sets gtom3. Closing then has to lead to the
    // bare map and clear the flag again, or the next close could take the wrong way back.
    Panel("Settings")->AddComponent<GUIEvents>().Settings1();
    EXPECT_EQ(InitScript::gtom3, 1);
    Controller("Settings").CloseMenu1();
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(InitScript::gtom3, 0);
}

TEST_F(GlobalPanels, MapScrollingComesBackOnlyWithTheLastPanelClosed) {
    Open("GemsShop");
    Open("BoostInfo");
    // Switched off by hand, so that only the closing of the panels can switch it on. BoostInfo
    // goes first and leaves GemsShop open, which must hold the map still.
    LevelsMap::scrollingEnabled = false;
    Controller("BoostInfo").CloseMenu();
    EXPECT_FALSE(LevelsMap::scrollingEnabled);
    Controller("GemsShop").CloseMenu();
    EXPECT_TRUE(LevelsMap::scrollingEnabled);
}

TEST_F(GlobalPanels, TheTogglesStoreZeroOrOneWhateverWasStored) {
    // Any value but 0 counts as on. Starting from 7, the first press has to store 0 and the second
    // 1, not the old 7.
    world().Prefs().SetInt("Sound", 7);
    world().Prefs().SetInt("Music", 0);
    Open("Settings");
    GameObject& soundOff = *Panel("Settings")->Find("Image/Sound/SoundOff");
    GameObject& musicOff = *Panel("Settings")->Find("Image/Music/MusicOff");
    EXPECT_FALSE(soundOff.activeSelf());
    EXPECT_TRUE(musicOff.activeSelf());  // stored as muted
    Controller("Settings").SoundOff(soundOff);
    EXPECT_EQ(world().Prefs().GetInt("Sound", -1), 0);
    // The volume is checked along with the stored value, since the toggle has to act at once and
    // not only at the next start.
    EXPECT_EQ(world().RecordedAudio().soundVolume, 0);
    Controller("Settings").SoundOff(soundOff);
    EXPECT_EQ(world().Prefs().GetInt("Sound", -1), 1);
    Controller("Settings").MusicOff(musicOff);
    EXPECT_EQ(world().Prefs().GetInt("Music", -1), 1);
    EXPECT_EQ(world().RecordedAudio().musicVolume, 1);
    EXPECT_FALSE(musicOff.activeSelf());
}

TEST_F(GlobalPanels, PurchasesWithTooFewGemsOpenTheGemsPanelAndSpendNothing) {
    // Three lives gone from a full count of 5 leave 2, and the next line empties the purse
    // whatever it held.
    profile->SpendLife(3);
    profile->SpendGems(InitScript::Gems);
    canvas->BuyLifeShop();
    ASSERT_TRUE(Panel("LiveShop")->activeSelf());
    world().Advance(0.5f);
    // Three missing lives cost 6 gems here and one costs 2 in the next test, so the price follows
    // the number missing.
    EXPECT_EQ(Label("LiveShop", "Image/BuyLife/Price"), "6");
    Controller("LiveShop").BuyLife(*Panel("LiveShop")->Find("Image/BuyLife"));
    EXPECT_TRUE(Panel("GemsShop")->activeSelf());
    Controller("BoostShop").BuyBoost(BoostType::Bomb, 8, 1);
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(InitScript::Gems, 0);
    // The stored copies are compared as well as the running values; a purchase that changed only
    // one of them would show up after a restart.
    EXPECT_EQ(world().Prefs().GetInt("Lifes", -1), 2);
    EXPECT_EQ(world().Prefs().GetInt("Gems", -1), 0);
    EXPECT_EQ(profile->BoostCount(BoostType::Bomb), 2);

    // With 10 gems the same button now works: 10 - 6 leaves 4, the lives are full and the shop
    // closes.
    profile->AddGems(10);
    Controller("LiveShop").BuyLife(*Panel("LiveShop")->Find("Image/BuyLife"));
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(InitScript::Gems, 4);
    EXPECT_FALSE(Panel("LiveShop")->activeSelf());
}

TEST_F(GlobalPanels, TheLifeShopOpensOnlyBelowTheCap) {
    canvas->BuyLifeShop();
    EXPECT_FALSE(Panel("LiveShop")->activeSelf());
    profile->SpendLife(1);
    // Brings the purse to exactly 10, whatever the fixture started with, so that the 8 left below
    // proves a price of 2.
    profile->AddGems(10 - InitScript::Gems);
    canvas->BuyLifeShop();
    EXPECT_TRUE(Panel("LiveShop")->activeSelf());
    canvas->BuyLife();  // the shared canvas's refill keeps the shop open
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(InitScript::Gems, 8);
    EXPECT_TRUE(Panel("LiveShop")->activeSelf());
}

TEST_F(GlobalPanels, TheQuitPromptEndsTheGameOrClosesOnNo) {
    Open("MainMenu");
    Controller("MainMenu").CloseMenu();
    ASSERT_TRUE(Panel("Quit")->activeSelf());
    Controller("Quit").QuitNo();
    EXPECT_FALSE(Panel("Quit")->activeSelf());
    EXPECT_FALSE(world().QuitRequested());
    Open("Quit");
    Controller("Quit").QuitGame();
    EXPECT_TRUE(world().QuitRequested());
}

TEST_F(GlobalPanels, NextLevelAfterTheFourthWinAsksForARatingOnce) {
    // The prompt needs both a connection and a player who has not opened the store page before.
    // The second and third rows each take away one of the two.
    struct Case {
        bool online;
        int rateUsOpened;
        bool prompt;
    };
    for (const Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << "online " << c.online << " opened " << c.rateUsOpened);
        network.reachable = c.online;
        world().Prefs().SetInt("RateUsOpened", c.rateUsOpened);
        world().Prefs().SetInt("OpenLevel", 1);
        // Puts the count of wins where the prompt is due. It goes back to 0 only if the prompt was
        // shown; offline it stays at 4, so the question is not lost.
        InitScript::rateUsCounter = 4;
        Open("MenuComplete");
        Controller("MenuComplete").NextLevel_Replay("NextLevel");
        EXPECT_EQ(world().Prefs().GetInt("OpenLevel", 0), 2);
        EXPECT_EQ(Panel("RateUs")->activeSelf(), c.prompt);
        EXPECT_EQ(InitScript::rateUsCounter, c.prompt ? 0 : 4);
        EXPECT_TRUE(Panel("MenuPlay")->activeSelf());
        EXPECT_FALSE(Panel("MenuComplete")->activeSelf());
        // Both panels are closed by hand so that the next row does not find them open from this
        // one.
        Panel("RateUs")->SetActive(false);
        Panel("MenuPlay")->SetActive(false);
    }
    Open("RateUs");
    Controller("RateUs").RateUsmenu();
    EXPECT_EQ(world().Prefs().GetInt("RateUsOpened", 0), 1);
    EXPECT_EQ(world().RecordedWeb().opened, std::vector<std::string>{"https://store.example/sugarloop"});
}

TEST_F(GlobalPanels, ReplayWithoutLivesOpensTheLifeShopInstead) {
    Open("MenuFailed");
    // Spends every life there is, so replaying must be refused. The failed menu stays open under
    // the shop for the player to return to.
    profile->SpendLife(InitScript::Lifes);
    Controller("MenuFailed").NextLevel_Replay("Replay");
    EXPECT_TRUE(Panel("LiveShop")->activeSelf());
    EXPECT_TRUE(Panel("MenuFailed")->activeSelf());
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
}

TEST_F(GlobalPanels, TheStartPanelShowsTheBestScoreAndResetsThePreLevelBoosters) {
    world().Prefs().SetInt("Score1", 1234);
    ChooseLevel();
    EXPECT_EQ(Label("MenuPlay", "Image/Leaderboard/Slot/Score"), "1234");
    // The reference is kept across closing and opening again, so the last check looks at the same
    // button that was ticked.
    GameObject& packages = *Panel("MenuPlay")->Find("Image/Boost1");
    packages.GetComponent<Button>()->onClick();
    EXPECT_EQ(level().BoostPackage, 5);
    Controller("MenuPlay").CloseMenu();
    // The old score is cleared on closing, so the panel cannot show it for another level when it
    // opens next.
    EXPECT_EQ(Label("MenuPlay", "Image/Leaderboard/Slot/Score"), "");
    ChooseLevel();  // opening again unticks it
    EXPECT_EQ(level().BoostPackage, 0);
    EXPECT_FALSE(packages.GetComponent<BoostIcon>()->check);
}

}  // namespace
}  // namespace sugarloop::testing
