/*
 * Carries out the taps on a panel's buttons: starting, replaying and leaving a level, spending
 * gems, the offer after a failure, and the help, link, mute and quit buttons. Play and ShowAds
 * serve several panels and choose their action by PanelName(); level flow moves by handing a
 * GameState to LevelManager::THIS. Panels pass values to one another through shared stores: lives
 * and gems in InitScript, the open level number and the settings in PlayerPrefs. The offer's
 * handlers share bannerWaiting: BuyFailed acts only while it is set, and GoOnFailed and GiveUp
 * clear it.
 */
#include <string>

#include "level/LevelManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "services/GameAnalytics.h"
#include "services/ShowRewardedVideoScript1.h"
#include "social/SocialController.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/LevelsMap.h"
#include "ui/MessagePanel.h"
#include "ui/PanelActions.h"
#include "ui/SoundBase.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
// Used both by purchases that lack gems and by the plain gems button. Map scrolling stops with it,
// so drags in the shop do not move the map.
void OpenGemsShop(World& world) {
    PanelActions::Show(world, "GemsShop");
    PanelActions::MapScrolling(false);
}

void OpenStorePage(World& world, bool remember) {
    const CanvasGlobalUI* canvas = CanvasGlobalUI::Instance;
    // The order of the tests matters: the canvas is checked before its address is read, and the
    // browser is asked only for an address that is not empty. All three failures end in the same
    // notice.
    if (!canvas || canvas->storePageUrl.empty() || !world.Web().Open(canvas->storePageUrl)) {
        PanelActions::Notice(world, "The store page could not be opened");
    }
    if (remember) {
        world.Prefs().SetInt(ProfileKeys::RateUsOpened.name, 1);
        world.Prefs().Save();
    }
}
}  // namespace

// One handler for the main button of several panels; a panel name that matches no branch gets only
// the click sound. The branch for a level that did not load must stay ahead of the ordinary
// "MenuPlay" branch, or the tap would go on to take a life.
void AnimationManager::Play() {
    PanelActions::Click();
    LevelManager* level = LevelManager::THIS;
    const std::string_view name = PanelName();
    if (name == "MenuPlay" && level && !level->levelLoaded) {
        // Nothing is spent on a level that cannot be played.
        CloseMenu();
        MessagePanel::LevelRefused(world(), *level);
    } else if (name == "MenuPlay" && level) {
        // One life is enough: with 1 left it drops to 0 and the level starts. With 0 the life shop
        // opens and this panel is not closed, so the player can come back to it.
        if (InitScript::Lifes >= 1) {
            if (InitScript::Instance) InitScript::Instance->SpendLife(1);
            level->gameStatus(GameState::PrepareGame);
            CloseMenu();
            PanelActions::Screen("Level Playing");
            GameAnalytics::LevelStart(std::to_string(world().Prefs().GetInt(ProfileKeys::OpenLevel.name, 1)));
        } else {
            BuyLifeShop();
        }
    } else if ((name == "MenuPause" || name == "TutorialGame") && level) {
        CloseMenu();
        level->gameStatus(GameState::Playing);
    } else if (name == "MenuFailed" && level) {
        level->gameStatus(GameState::Map);
    } else if (name == "MenuPreGameOver") {
        // Holding exactly the price is enough. With too few gems the panel stays active and the
        // gems panel opens, so the offer can still be taken afterwards.
        if (InitScript::Instance && InitScript::Gems >= InitScript::PreGameOverContinuePrice) {
            InitScript::Instance->SpendGems(InitScript::PreGameOverContinuePrice);
            if (level) level->gameStatus(GameState::WaitAfterClose);
            gameObject().SetActive(false);
        } else {
            PanelActions::Show(world(), "GemsShop");
        }
    }
}

// Returns true only when the shop was opened; no profile, or lives already at CapOfLife, gives
// false. With a cap of 5, 4 lives open the shop and 5 do not. It plays no click, so callers do
// that themselves.
bool AnimationManager::OpenLifeShop() {
    if (!InitScript::Instance || InitScript::Lifes >= InitScript::Instance->CapOfLife) return false;
    PanelActions::Show(world(), "LiveShop");
    PanelActions::Screen("Life Shop");
    PanelActions::MapScrolling(false);
    return true;
}

void AnimationManager::NextLevel_Replay(std::string_view iValue) {
    LevelManager* level = LevelManager::THIS;
    // This check comes before any change, so without lives the stored level number, the board and
    // this panel all stay as they were.
    if (InitScript::Lifes <= 0) {
        PanelActions::Click();
        OpenLifeShop();
        return;
    }
    if (level) {
        // Switching the board off first gives it a fresh activation; SetActive(true) alone would
        // change nothing on a board that is already active.
        if (GameObject* board = level->levelObject.Get()) {
            board->SetActive(false);
            board->SetActive(true);
        }
    }
    gameObject().SetActive(false);
    if (level) level->gameStatus(GameState::Map);
    PlayerPrefs& prefs = world().Prefs();
    // OpenLevel falls back to 1 when nothing is stored. "NextLevel" turns a stored 7 into 8, while
    // a replay writes the 7 back. The number is written and saved before LoadLevel, which is given
    // no number of its own.
    const int openLevel = prefs.GetInt(ProfileKeys::OpenLevel.name, 1);
    if (iValue == "NextLevel") {
        prefs.SetInt(ProfileKeys::OpenLevel.name, openLevel + 1);
        const int rateAfter = InitScript::Instance ? InitScript::Instance->RateUsCount : 4;
        const bool online = CanvasGlobalUI::Instance && CanvasGlobalUI::Instance->Online();
        // The rating prompt needs enough counted steps, a store page not yet marked as opened, and
        // a connection. With a RateUsCount of 4, a counter of 3 shows nothing; 4 shows the prompt
        // and restarts the count at 0. RateUsmenu sets the mark that ends these prompts.
        if (InitScript::rateUsCounter >= rateAfter && prefs.GetInt(ProfileKeys::RateUsOpened.name, 0) == 0 && online) {
            PanelActions::Show(world(), "RateUs");
            InitScript::rateUsCounter = 0;
        }
    } else {
        prefs.SetInt(ProfileKeys::OpenLevel.name, openLevel);
    }
    PanelActions::MapMusic();
    prefs.Save();
    if (level) {
        level->LoadLevel();
        // Returning here keeps the start panel from opening for a level that did not load.
        if (!level->levelLoaded) {
            MessagePanel::LevelRefused(world(), *level);
            return;
        }
        level->MenuPlayEvent();
    }
    PanelActions::Show(world(), "MenuPlay");
    PanelActions::MapScrolling(false);
}

void AnimationManager::GoToMap() {
    gameObject().SetActive(false);
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Map);
    if (LevelsMap::Instance) LevelsMap::Instance->CenterOnPlayer();
    PanelActions::MapScrolling(true);
    PanelActions::Screen("Game Map");
    PlayerPrefs& prefs = world().Prefs();
    // The stored 1 becomes 2 only when the player is logged in. Until then it stays 1, so the next
    // visit to the map tests it again.
    if (prefs.GetInt(ProfileKeys::OpenIniteMenuOnPlay.name, 0) == 1 && SocialController::Instance && SocialController::Instance->IsLoggedIn()) {
        prefs.SetInt(ProfileKeys::OpenIniteMenuOnPlay.name, 2);
    }
}

void AnimationManager::gotomenu() {
    // Normal speed is restored before the level ends, so a time scale changed during play does not
    // carry over to what follows.
    world().clock.timeScale = 1;
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::GameOver);
    CloseMenu();
}

void AnimationManager::BackToMap() {
    gotomenu();
    PanelActions::Screen("Game Map");
}

void AnimationManager::Next() {
    PanelActions::Click();
    CloseMenu();
}

void AnimationManager::PlayTutorial() {
    PanelActions::Click();
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Playing);
}

void AnimationManager::BuyLifeShop() {
    PanelActions::Click();
    // OpenLifeShop also returns false without a profile, so the profile is tested again to keep
    // the "full" notice for lives that really are at the cap.
    if (!OpenLifeShop() && InitScript::Instance) PanelActions::Notice(world(), "Your lives are full!");
}

// The price comes from the tapped button's label, so the amount shown is the amount charged. At a
// price of 10, a player with 10 gems can buy and is left with 0; one with 9 is sent to the gems
// panel and keeps them.
void AnimationManager::BuyLife(GameObject& button) {
    PanelActions::Click();
    const int price = UiNode::NumberIn(button, "Price");
    if (!InitScript::Instance || InitScript::Gems < price) {
        OpenGemsShop(world());
        return;
    }
    InitScript::Instance->SpendGems(price);
    InitScript::Instance->RestoreLifes();
    CloseMenu();
}

void AnimationManager::BuyGems() {
    PanelActions::Click();
    OpenGemsShop(world());
    PanelActions::Screen("Gems Shop");
}

void AnimationManager::BuyBoost(BoostType boostType, int price, int count) {
    PanelActions::Click();
    if (!InitScript::Instance || InitScript::Gems < price) {
        PanelActions::Show(world(), "GemsShop");
        return;
    }
    InitScript::Instance->SpendGems(price);
    InitScript::Instance->BuyBoost(boostType, price, count);
    CloseMenu();
}

void AnimationManager::BuyFailed(GameObject& button) {
    // The flag keeps a tap outside the offer from costing gems. A paid tap ends in GoOnFailed,
    // which clears it, so a second tap is not charged. With too few gems it stays set, and the
    // player can buy gems and tap again.
    if (!bannerWaiting) return;
    const int price = UiNode::NumberIn(button, "Price");
    if (!InitScript::Instance || InitScript::Gems < price) {
        OpenGemsShop(world());
        return;
    }
    InitScript::Instance->SpendGems(price);
    if (auto* pressed = button.GetComponent<Button>()) pressed->interactable = false;
    GoOnFailed();
}

// Charges nothing itself; BuyFailed takes the price before calling it. The flag is cleared first
// so that the offer is already closed when the level resumes.
void AnimationManager::GoOnFailed() {
    bannerWaiting = false;
    if (LevelManager::THIS) LevelManager::THIS->ContinueAfterFailure();
}

// Only ends the offer's wait; the level's state is not touched here.
void AnimationManager::GiveUp() { bannerWaiting = false; }

void AnimationManager::ShowAds() {
    const std::string_view name = PanelName();
    // The reward is recorded before the video is requested, so the right one is in place when the
    // video ends. On a panel with another name currentReward keeps its earlier value.
    if (InitScript* profile = InitScript::Instance) {
        if (name == "GemsShop") profile->currentReward = RewardedAdsType::GetGems;
        if (name == "LiveShop") profile->currentReward = RewardedAdsType::GetLifes;
        if (name == "PreFailed") profile->currentReward = RewardedAdsType::GetGoOn;
    }
    if (ShowRewardedVideoScript1::Instance) ShowRewardedVideoScript1::Instance->ShowRewardedVideoButtonClicked();
}

void AnimationManager::ShowInfo() {
    PanelActions::Show(world(), "BoostInfo");
    PanelActions::Screen("Boost Info");
}

void AnimationManager::Info() {
    // gtom2 stays 1 from here until quitTutorial sets it back to 0.
    InitScript::gtom2 = 1;
    PanelActions::Show(world(), "Tutorial");
    PanelActions::MapScrolling(false);
    PanelActions::Screen("Tutorial Menu");
}

void AnimationManager::quitTutorial() {
    PanelActions::Show(world(), "Tutorial", false);
    PanelActions::Show(world(), "MainMenu", false);
    InitScript::gtom2 = 0;
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Map);
}

// Leaves no mark in the preferences, so unlike RateUsmenu it does not stop later rating prompts.
void AnimationManager::RateUs() { OpenStorePage(world(), false); }

void AnimationManager::RateUsmenu() { OpenStorePage(world(), true); }

void AnimationManager::MoreGamesLink() {
    const CanvasGlobalUI* canvas = CanvasGlobalUI::Instance;
    if (!canvas || canvas->moreGamesUrl.empty() || !world().Web().Open(canvas->moreGamesUrl)) {
        PanelActions::Notice(world(), "Our games page could not be opened");
    }
}

void AnimationManager::InviteFriendsMenu() { PanelActions::Show(world(), "FacebookInviteMenu"); }

// The marker itself holds the state: hidden means the channel is on, so a tap shows it and returns
// true for muted. The old state must be read before SetActive changes it.
bool AnimationManager::ToggleChannel(GameObject& Off) {
    const bool muting = !Off.activeSelf();
    Off.SetActive(muting);
    return muting;
}

void AnimationManager::SoundOff(GameObject& Off) {
    // The same 0 or 1 goes to the audio and to the preferences, which keeps the stored setting in
    // step with what is heard.
    const int volume = ToggleChannel(Off) ? 0 : 1;
    world().Audio().SetSoundVolume(static_cast<float>(volume));
    world().Prefs().SetInt(ProfileKeys::Sound.name, volume);
    world().Prefs().Save();
}

void AnimationManager::MusicOff(GameObject& Off) {
    const int volume = ToggleChannel(Off) ? 0 : 1;
    world().Audio().SetMusicVolume(static_cast<float>(volume));
    world().Prefs().SetInt(ProfileKeys::Music.name, volume);
    world().Prefs().Save();
}

void AnimationManager::QuitGame() { world().Quit(); }

void AnimationManager::QuitNo() { gameObject().SetActive(false); }

void AnimationManager::netWorkWindowClose() { gameObject().SetActive(false); }

void AnimationManager::ShowGameOver() {
    // The clip used is the second one, so the set needs at least two entries; with fewer, or
    // without a bank, the panel still opens silently.
    if (SoundBase::Instance && SoundBase::Instance->gameOver.size() > 1) SoundBase::Instance->PlayOneShot(SoundBase::Instance->gameOver[1]);
    if (GameObject* canvas = world().Find("Canvas")) {
        if (GameObject* gameOver = canvas->Find("MenuGameOver")) gameOver->SetActive(true);
    }
    gameObject().SetActive(false);
    PanelActions::MapScrolling(false);
    PanelActions::Screen("Game Over");
}

void AnimationManager::PlaySoundButton() { PanelActions::Click(); }

void AnimationManager::SwishSound() { PanelActions::Swish(1); }

}  // namespace sugarloop
