#include "ui/AnimationManager.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "services/AdsManager.h"
#include "services/AnalyticsInfo.h"
#include "services/GameAnalytics.h"
#include "services/ShowRewardedVideoScript1.h"
#include "ui/LevelsMap.h"
#include "ui/MusicBase.h"
#include "ui/SoundBase.h"

namespace sugarloop {

namespace {
void Screen(std::string_view name) {
    if (AnalyticsInfo::instance) AnalyticsInfo::instance->changeScreen(name);
}

void Click() {
    if (SoundBase::Instance) SoundBase::Instance->PlayOneShot(SoundBase::Instance->click.front());
}

void Swish(size_t which) {
    if (SoundBase::Instance && SoundBase::Instance->swish.size() > which) SoundBase::Instance->PlayOneShot(SoundBase::Instance->swish[which]);
}

void MapMusic() {
    if (MusicBase::Instance) MusicBase::Instance->Play(0);
}
}  // namespace

std::string_view AnimationManager::PanelName() const { return gameObject().name; }

void AnimationManager::OnEnable() {
    LevelManager* level = LevelManager::THIS;
    if (level) level->isMenuPlay = false;
    if (PlayOnOpen) Swish(0);
    const std::string_view name = PanelName();
    if (name == "MenuPlay" && level) {
        level->isMenuPlay = true;
        const int stars = world().Prefs().GetInt(ProfileKeys::LevelStars(world().Prefs().GetInt("OpenLevel", 1)), 0);
        if (GameObject* image = gameObject().Find("Image")) {
            for (int k = 1; k <= 3; ++k) {
                if (GameObject* star = image->Find("Star" + std::to_string(k))) star->SetActive(k <= stars);
            }
        }
    }
    if (name == "PreFailed") {
        if (SoundBase::Instance && !SoundBase::Instance->gameOver.empty()) SoundBase::Instance->PlayOneShot(SoundBase::Instance->gameOver.front());
        if (GameObject* video = gameObject().Find("Video")) video->SetActive(false);
        StartCoroutine("FailedBanner", FailedBanner());
        return;
    }
    StartCoroutine("Opening", Opening());
}

Routine AnimationManager::Opening() {
    co_await WaitSeconds{PanelName() == "PrePlay" ? bannerSeconds : openingSeconds};
    OnFinished();
}

// The failure banner runs in, waits with the offer until the player buys or gives up, then runs
// out; running out with the limit still spent ends the level.
Routine AnimationManager::FailedBanner() {
    co_await WaitSeconds{failedBannerWait};
    bannerWaiting = true;
    // At the waiting point the video offer shows when a rewarded advertisement is ready.
    if (GameObject* video = gameObject().Find("Video")) video->SetActive(AdsManager::Instance && AdsManager::Instance->RewardedReady());
    while (bannerWaiting) co_await NextFrame{};
    co_await WaitSeconds{openingSeconds};
    OnFinished();
}

void AnimationManager::OnFinished() {
    LevelManager* level = LevelManager::THIS;
    const std::string_view name = PanelName();
    if (!level) return;
    if (name == "BoostShop") level->pauseTime = true;
    if (name == "MenuPause" && level->gameStatus() == GameState::Playing) level->gameStatus(GameState::Pause);
    if (name == "PrePlay") {
        CloseMenu();
        level->gameStatus(GameState::WaitForPopup);
    }
    if (name == "PreFailed") {
        if (level->Limit <= 0) level->gameStatus(GameState::GameOver);
        CloseMenu();
    }
}

void AnimationManager::Update() {
    if (!world().input.GetBackKeyDown()) return;
    const std::string_view name = PanelName();
    for (const char* closes : {"MainMenu", "BoostInfo", "GemsShop", "LiveShop", "BoostShop", "Reward", "Tutorial", "MenuPlay"}) {
        if (name == closes) {
            CloseMenu();
            return;
        }
    }
}

void AnimationManager::Play() {
    Click();
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    const std::string_view name = PanelName();
    if (name == "MenuPlay") {
        if (InitScript::Lifes >= 1) {
            if (InitScript::Instance) InitScript::Instance->SpendLife(1);
            level->gameStatus(GameState::PrepareGame);
            CloseMenu();
            Screen("Level Playing");
            GameAnalytics::LevelStart(std::to_string(world().Prefs().GetInt("OpenLevel", 1)));
        } else {
            BuyLifeShop();
        }
    } else if (name == "MenuPause") {
        CloseMenu();
        level->gameStatus(GameState::Playing);
    } else if (name == "MenuFailed") {
        level->gameStatus(GameState::Map);
    }
}

void AnimationManager::CloseMenu() {
    LevelManager* level = LevelManager::THIS;
    const std::string_view name = PanelName();
    if (name == "BoostShop" && level) level->pauseTime = false;
    Click();
    if ((name == "MenuComplete" || name == "MenuFailed") && level) {
        level->gameStatus(GameState::Map);
        Screen("Game Map");
        MapMusic();
    }
    if (name == "BoostShop" && level) level->DragBlocked(false);
    if (level && level->gameStatus() == GameState::Pause) level->gameStatus(GameState::WaitAfterClose);
    Swish(1);
    gameObject().SetActive(false);
    UpdateMapScrolling();
}

void AnimationManager::GiveUp() { bannerWaiting = false; }

void AnimationManager::GoOnFailed() {
    bannerWaiting = false;
    if (LevelManager::THIS) LevelManager::THIS->ContinueAfterFailure();
}

void AnimationManager::BuyFailed(int price) {
    if (!bannerWaiting) return;
    if (!InitScript::Instance || InitScript::Gems < price) {
        ShowGlobalPanel("GemsShop");
        return;
    }
    InitScript::Instance->SpendGems(price);
    GoOnFailed();
}

void AnimationManager::BackToMap() {
    world().clock.timeScale = 1;
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::GameOver);
    CloseMenu();
    Screen("Game Map");
}

void AnimationManager::GoToMap() {
    gameObject().SetActive(false);
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Map);
    if (LevelsMap::Instance) LevelsMap::Instance->CenterOnPlayer();
    LevelsMap::scrollingEnabled = true;
    Screen("Game Map");
}

void AnimationManager::BuyLifeShop() {
    Click();
    if (!InitScript::Instance || InitScript::Lifes >= InitScript::Instance->CapOfLife) return;
    ShowGlobalPanel("LiveShop");
    Screen("Life Shop");
}

void AnimationManager::ShowAds() {
    const std::string_view name = PanelName();
    if (InitScript* profile = InitScript::Instance) {
        if (name == "GemsShop") profile->currentReward = RewardedAdsType::GetGems;
        if (name == "LiveShop") profile->currentReward = RewardedAdsType::GetLifes;
        if (name == "PreFailed") profile->currentReward = RewardedAdsType::GetGoOn;
    }
    if (ShowRewardedVideoScript1::Instance) ShowRewardedVideoScript1::Instance->ShowRewardedVideoButtonClicked();
}

void AnimationManager::ShowGlobalPanel(std::string_view panel) {
    if (GameObject* canvas = world().Find("CanvasGlobal")) {
        if (GameObject* shown = canvas->Find(panel)) shown->SetActive(true);
    }
}

void AnimationManager::UpdateMapScrolling() {
    LevelManager* level = LevelManager::THIS;
    GameObject* canvas = world().Find("CanvasGlobal");
    if (!level || !canvas) return;
    bool anyOpen = false;
    for (const GameObject* child : canvas->Children()) anyOpen = anyOpen || child->activeSelf();
    if (!anyOpen) Screen("Game Map");
    if (GameObject* map = level->mapObject.Get()) map->SendMessage(anyOpen ? "ScrollingOff" : "ScrollingOn");
}

}  // namespace sugarloop
