/*
 * Handles presses of map and HUD buttons, mostly by asking PanelActions for a panel by name.
 * Handlers that need the level, the profile, the map or the advertisement service check that it
 * exists first, so the same component works in scenes without it.
 */
#include "ui/GUIEvents.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "services/ShowRewardedVideoScript1.h"
#include "ui/LevelsMap.h"
#include "ui/PanelActions.h"

namespace sugarloop {

void GUIEvents::OpenSettings() {
    PanelActions::Click();
    PanelActions::Show(world(), "Settings");
    PanelActions::MapScrolling(false);
    PanelActions::Screen("Settings");
}

// Differs from Settings1 only in the flag raised, which records which button opened the shared
// panel.
void GUIEvents::Settings() {
    InitScript::gtom1 = 1;
    OpenSettings();
}

void GUIEvents::Settings1() {
    InitScript::gtom3 = 1;
    OpenSettings();
}

void GUIEvents::Pause() {
    PanelActions::Click();
    if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing) PanelActions::Show(world(), "MenuPause");
}

void GUIEvents::MainMenu() {
    PanelActions::Show(world(), "MainMenu");
    PanelActions::MapScrolling(false);
    PanelActions::Screen("Main Menu");
}

void GUIEvents::Play() {
    if (GameObject* loading = gameObject().Find("Loading")) loading->SetActive(true);
}

void GUIEvents::GetFreeGems() {
    // The reward kind is set before the video is requested, so that it is already in place when
    // the video pays out.
    if (InitScript::Instance) InitScript::Instance->currentReward = RewardedAdsType::GetGems;
    if (ShowRewardedVideoScript1::Instance) ShowRewardedVideoScript1::Instance->ShowRewardedVideoButtonClicked();
}

void GUIEvents::CrossPromotion() { PanelActions::Show(world(), "CrossPromotion"); }

void GUIEvents::MapLevelLocation() {
    if (LevelsMap::Instance) LevelsMap::Instance->CenterOnPlayer();
}

// Checked every frame, because the level manager may appear after the button does.
void GUIEvents::Update() {
    const std::string& name = gameObject().name;
    if ((name == "FaceBook" || name == "Share") && LevelManager::THIS && LevelManager::THIS->FacebookDisable) {
        gameObject().SetActive(false);
    }
}

}  // namespace sugarloop
