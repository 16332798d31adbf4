/*
 * Runs a panel from opening to closing, choosing what to do by the name of its game object.
 * OnEnable sets up the children and starts a timed routine, FailedBanner for "PreFailed" and
 * Opening for the rest; both end in OnFinished, which applies the panel's effect on the level.
 * Update sends the back key to the closing methods. There may be no LevelManager, so level work is
 * done only when one exists.
 */
#include "ui/AnimationManager.h"

#include "level/LevelManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "services/AdsManager.h"
#include "social/SocialController.h"
#include "ui/BoostIcon.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/MenuComplete.h"
#include "ui/PanelActions.h"
#include "ui/SoundBase.h"

namespace sugarloop {

namespace {
bool RewardedReady() { return AdsManager::Instance && AdsManager::Instance->RewardedReady(); }

bool LoggedIn() { return SocialController::Instance && SocialController::Instance->IsLoggedIn(); }

// A missing child is ignored, so callers can name parts that only some panels have.
void ShowChild(GameObject& panel, std::string_view path, bool shown) {
    if (GameObject* child = panel.Find(path)) child->SetActive(shown);
}

// Panels that close on the back key; the rest leave it to the level controller.
constexpr std::string_view closedByBack[] = {"MainMenu", "BoostInfo", "GemsShop", "LiveShop", "BoostShop",
                                             "Reward", "Tutorial", "MenuPlay", "CrossPromotion", "Message"};
}  // namespace

std::string_view AnimationManager::PanelName() const { return gameObject().name; }

void AnimationManager::OnEnable() {
    LevelManager* level = LevelManager::THIS;
    GameObject& panel = gameObject();
    const std::string_view name = PanelName();
    // Any panel that opens clears the mark; only "MenuPlay" sets it again below.
    if (level) level->isMenuPlay = false;
    if (PlayOnOpen) PanelActions::Swish(0);
    netAvailability = CanvasGlobalUI::Instance && CanvasGlobalUI::Instance->Online();
    // Kept for Update, which ignores the back key during this frame.
    openedAt = world().clock.frameCount;
    if (name == "MenuPlay") {
        if (level) level->isMenuPlay = true;
        const int stars = world().Prefs().GetInt(ProfileKeys::LevelStars(world().Prefs().GetInt(ProfileKeys::OpenLevel.name, 1)), 0);
        // Two stars show Star1 and Star2 and hide Star3; a level without a stored result counts as
        // 0 and hides all three.
        for (int k = 1; k <= 3; ++k) ShowChild(panel, "Image/Star" + std::to_string(k), k <= stars);
    }
    if (name == "PreFailed") {
        if (SoundBase::Instance && !SoundBase::Instance->gameOver.empty()) SoundBase::Instance->PlayOneShot(SoundBase::Instance->gameOver.front());
        // Hidden while the banner runs in; WaitForGiveUp brings it back if a rewarded ad is ready
        // by then.
        ShowChild(panel, "Video", false);
        if (GameObject* buy = panel.Find("Buy")) {
            if (auto* button = buy->GetComponent<Button>()) button->interactable = true;
        }
        StartCoroutine("FailedBanner", FailedBanner());
        // Leaves before Opening is started, or OnFinished would run on the timer without waiting
        // for the player's decision.
        return;
    }
    if (name == "Settings" || name == "MenuPause") MarkMuted("Image/Sound/SoundOff", "Image/Music/MusicOff");
    if (name == "MainMenu") {
        MarkMuted("Sound/SoundOff", "Music/MusicOff");
        if (LoggedIn()) ShowChild(panel, "FB_LOGINBTN", false);
    }
    if (name == "MenuComplete") {
        const bool social = LoggedIn() && netAvailability;
        ShowChild(panel, "Image/Share", social);
        ShowChild(panel, "Image/Invite", social);
    }
    if (name == "LiveShop" && InitScript::Instance) {
        if (GameObject* price = panel.Find("Image/BuyLife/Price")) {
            if (auto* label = price->GetComponent<Text>()) label->text = std::to_string(InitScript::Instance->LifeRefillPrice());
        }
    }
    ShowChild(panel, "Image/Video", RewardedReady());
    StartCoroutine("Opening", Opening());
}

void AnimationManager::MarkMuted(std::string_view soundMarker, std::string_view musicMarker) {
    PlayerPrefs& prefs = world().Prefs();
    // A setting that was never stored reads as 1, so the muted marker shows only for an explicit
    // 0.
    ShowChild(gameObject(), soundMarker, prefs.GetInt(ProfileKeys::Sound.name, 1) == 0);
    ShowChild(gameObject(), musicMarker, prefs.GetInt(ProfileKeys::Music.name, 1) == 0);
}

Routine AnimationManager::Opening() {
    co_await WaitSeconds{PanelName() == "PrePlay" ? bannerSeconds : openingSeconds};
    OnFinished();
}

// The failure banner runs in, waits with the offer until the player buys or gives up, then runs
// out; running out with the limit still spent ends the level.
Routine AnimationManager::FailedBanner() {
    co_await WaitSeconds{failedBannerWait};
    WaitForGiveUp();
    while (bannerWaiting) co_await NextFrame{};
    co_await WaitSeconds{openingSeconds};
    OnFinished();
}

void AnimationManager::WaitForGiveUp() {
    if (PanelName() != "PreFailed") return;
    bannerWaiting = true;
    if (RewardedReady()) ShowChild(gameObject(), "Video", true);
}

void AnimationManager::OnFinished() {
    LevelManager* level = LevelManager::THIS;
    const std::string_view name = PanelName();
    if (name.find("gratzWord") != std::string_view::npos || name == "NoMoreMatches" || name == "CompleteLabel") {
        // These short banners only vanish: going through CloseMenu would add its sounds and could
        // change the game status. They are handled before the level check, so they also close
        // without a level.
        gameObject().SetActive(false);
        return;
    }
    if (!level) return;
    if (name == "BoostShop") level->pauseTime = true;
    if (name == "MenuComplete") {
        if (auto* win = gameObject().GetComponent<MenuComplete>()) win->Begin();
    }
    if (name == "MenuPlay") {
        for (int k = 1; k <= 3; ++k) {
            GameObject* button = gameObject().Find("Image/Boost" + std::to_string(k));
            // InitBoost runs once the panel has opened; a slot without a button or BoostIcon is
            // passed over.
            if (auto* boost = button ? button->GetComponent<BoostIcon>() : nullptr) boost->InitBoost();
        }
    }
    // Only a running game is paused, so opening the menu in another state leaves that state alone.
    if (name == "MenuPause" && level->gameStatus() == GameState::Playing) level->gameStatus(GameState::Pause);
    if (name == "TutorialGame") {
        level->gameStatus(GameState::Pause);
        // The pause stops the board part way through its slide in, at the screen's edge; it stays
        // out of sight until the tutorial closes and the slide goes on.
        if (level->GameField) level->GameField->SetActive(false);
    }
    if (name == "MenuFailed") {
        const bool scoreReached = level->Score >= level->star1;
        TargetCheck(scoreReached, 2);
        // Row 1 is the level's goal and row 2 the first star's score. For a score target the two
        // are the same test, so both rows agree.
        TargetCheck(level->target == Target::SCORE ? scoreReached : level->IsGoalMet(), 1);
    }
    if (name == "PrePlay") {
        CloseMenu();
        // Set after CloseMenu, which may itself change the status on the way out; WaitForPopup has
        // to be the one that remains.
        level->gameStatus(GameState::WaitForPopup);
        PauseTutorial();
    }
    if (name == "PreFailed") {
        // If the player bought more, Limit is above 0 again, and the banner closes without ending
        // the level.
        if (level->Limit <= 0) level->gameStatus(GameState::GameOver);
        ShowChild(gameObject(), "Video", false);
        CloseMenu();
    }
}

void AnimationManager::TargetCheck(bool check, int row) {
    const std::string n = std::to_string(row);
    ShowChild(gameObject(), "Image/TargetCheck" + n, check);
    ShowChild(gameObject(), "Image/TargetUnCheck" + n, !check);
}

// Opens the tutorial only on level 1, while level 2 is still locked and the stored flag is 0. The
// flag is stored before the panel shows, so a later "PrePlay" does not open it again.
void AnimationManager::PauseTutorial() {
    PlayerPrefs& prefs = world().Prefs();
    if (prefs.GetInt(ProfileKeys::OpenLevel.name, 1) != 1 || prefs.GetInt(ProfileKeys::tutorialon.name, 0) != 0 ||
        Read(prefs, ProfileKeys::CurrentUnlockedLevel) >= 2) {
        return;
    }
    tutorialon = 1;
    prefs.SetInt(ProfileKeys::tutorialon.name, 1);
    PanelActions::Show(world(), "TutorialGame");
}

void AnimationManager::Update() {
    // The key that opened this panel is not also the key that closes it.
    if (!world().input.GetBackKeyDown() || openedAt == world().clock.frameCount) return;
    const std::string_view name = PanelName();
    if (name == "Quit") {
        QuitNo();
    } else if (name == "Settings" || name == "NetworFailed") {
        CloseMenu1();
    } else {
        // A name that is not in the list falls through, and the panel stays open.
        for (std::string_view closes : closedByBack) {
            if (name == closes) {
                CloseMenu();
                return;
            }
        }
    }
}

// Closes the panel with its sounds and the follow-up its name calls for. The status changes come
// before the panel is hidden, and the map's scrolling is settled last.
void AnimationManager::CloseMenu() {
    LevelManager* level = LevelManager::THIS;
    const std::string_view name = PanelName();
    if (name == "BoostShop" && level) level->pauseTime = false;
    PanelActions::Click();
    if (name == "MenuPreGameOver") ShowGameOver();
    if (name == "MenuComplete" && level) {
        level->gameStatus(GameState::Map);
        PanelActions::Screen("Game Map");
        PanelActions::MapMusic();
    }
    if (name == "MainMenu") {
        const GameObject* network = PanelActions::Global(world(), "NetworFailed");
        const bool networkPanelOpen = network && network->activeSelf();
        // Asks about quitting only when the network panel is not open and all three flags are 0.
        if (!networkPanelOpen && InitScript::gtom1 == 0 && InitScript::gtom2 == 0 && InitScript::gtom3 == 0) {
            PanelActions::Show(world(), "Quit");
        }
    }
    if (name == "Tutorial") quitTutorial();
    if (name == "TutorialGame" && level) {
        if (level->GameField) level->GameField->SetActive(true);
        // Playing is set before the Pause check further down, so the tutorial's pause ends
        // directly instead of passing through WaitAfterClose.
        level->gameStatus(GameState::Playing);
    }
    if (name == "BoostShop" && level) level->DragBlocked(false);
    if (name == "MenuFailed" && level) {
        level->gameStatus(GameState::Map);
        PanelActions::Screen("Game Map");
        PanelActions::MapMusic();
    }
    // Catches a pause that no branch above has ended, such as the one "MenuPause" sets.
    if (level && level->gameStatus() == GameState::Pause) level->gameStatus(GameState::WaitAfterClose);
    PanelActions::Swish(1);
    gameObject().SetActive(false);
    // Has to follow SetActive(false), so that this panel no longer counts among the open ones.
    UpdateMapScrolling();
}

// The plainer close for "Settings" and "NetworFailed": no click, no swish and no change of game
// status. "Settings" returns to the main menu only if gtom1 is 1, and clears it then; otherwise it
// clears gtom3.
void AnimationManager::CloseMenu1() {
    const std::string_view name = PanelName();
    if (name == "Settings") {
        gameObject().SetActive(false);
        if (InitScript::gtom1 == 1) {
            PanelActions::Show(world(), "MainMenu");
            InitScript::gtom1 = 0;
        } else {
            InitScript::gtom3 = 0;
        }
    }
    if (name == "NetworFailed") {
        gameObject().SetActive(false);
        PanelActions::Show(world(), "MainMenu");
    }
    PanelActions::MapScrolling(true);
}

// The map scrolls exactly when no global panel is open, so closing one of two stacked panels keeps
// it still.
void AnimationManager::UpdateMapScrolling() {
    const bool anyOpen = PanelActions::AnyGlobalOpen(world());
    if (!anyOpen) PanelActions::Screen("Game Map");
    PanelActions::MapScrolling(!anyOpen);
}

}  // namespace sugarloop
