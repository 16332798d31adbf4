/*
 * Opens the shared panels, either from button handlers or when a world event asks for one. Awake
 * fills the panel handles from the names of child objects and subscribes to the reward and panel
 * events; OnDestroy ends both subscriptions. A typical handler records currentUI, opens its panel
 * through the handle, stops the map from scrolling and passes a screen name to PanelActions. The
 * two life purchase handlers also share refillCost, which each of them reads anew from the
 * profile.
 */
#include "ui/CanvasGlobalUI.h"

#include <string>

#include "level/LevelEvents.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/NetworkReachability.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileEvents.h"
#include "ui/PanelActions.h"
#include "ui/Reward.h"

namespace sugarloop {

WorldLocal<CanvasGlobalUI*> CanvasGlobalUI::Instance = nullptr;

void CanvasGlobalUI::Awake() {
    if (!Instance) Instance = this;
    FindPanels();
    // Both handlers capture this, so their tokens are kept for OnDestroy to remove them by.
    rewardToken = world().Events<ProfileEvents>().rewardPaid.Add(
        [this](std::string_view closingPanel, int picture) { ShowReward(closingPanel, picture); });
    panelToken = world().Events<LevelEvents>().panelShown.Add(
        [this](std::string_view name, bool shown) { PanelActions::Show(world(), name, shown); });
}

// Without the removals, an event raised after this canvas is gone would call into a destroyed
// object. Instance is cleared only by the canvas that holds it, so destroying a second one leaves
// the singleton in place.
void CanvasGlobalUI::OnDestroy() {
    world().Events<ProfileEvents>().rewardPaid.Remove(rewardToken);
    world().Events<LevelEvents>().panelShown.Remove(panelToken);
    if (Instance == this) Instance = nullptr;
}

void CanvasGlobalUI::ShowReward(std::string_view closingPanel, int picture) {
    GameObject& canvas = gameObject();
    if (GameObject* reward = canvas.Get("Reward")) {
        // The type needs its namespace here because the member handle named Reward hides it inside
        // this class. The picture is set before the panel is activated, so it opens with the right
        // one.
        if (auto* panel = reward->GetComponent<sugarloop::Reward>()) panel->SetIconSprite(picture);
        reward->SetActive(true);
    }
    if (GameObject* panel = canvas.Get(closingPanel)) panel->SetActive(false);
    PanelActions::MapScrolling(false);
}

bool CanvasGlobalUI::Online() const { return network && network->IsReachable(); }

// A name that is not found leaves its handle as it was, and Open then does nothing for that panel.
// The strings must match the scene's object names, which can differ from the fields: RateUsWindow
// is looked up as "RateUs".
void CanvasGlobalUI::FindPanels() {
    GameObject& canvas = gameObject();
    const auto take = [&canvas](Handle<GameObject>& field, std::string_view name) {
        if (GameObject* panel = canvas.Find(name)) field = panel;
    };
    take(MainMenu, "MainMenu");
    take(MenuPlay, "MenuPlay");
    take(MenuComplete, "MenuComplete");
    take(MenuPause, "MenuPause");
    take(MenuFailed, "MenuFailed");
    take(Prefailed, "PreFailed");
    take(BoostShop, "BoostShop");
    take(LiveShop, "LiveShop");
    take(BoostInfo, "BoostInfo");
    take(Settings, "Settings");
    take(Tutorial, "Tutorial");
    take(PrizeWheel, "PrizeWheel");
    take(BuyTicketsPopup, "BuyTicketsPopup");
    take(GemsShop, "GemsShop");
    take(Reward, "Reward");
    take(Quit, "Quit");
    take(TutorialGame, "TutorialGame");
    take(NetworkFailed, "NetworFailed");
    take(RateUsWindow, "RateUs");
}

void CanvasGlobalUI::Open(Handle<GameObject>& panel) {
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void CanvasGlobalUI::SettingsUI() {
    currentUI = UI_Elements::SETTINGS;
    PanelActions::Click();
    Open(Settings);
    PanelActions::Screen("Settings");
}

void CanvasGlobalUI::PauseUI() {
    currentUI = UI_Elements::PAUSE;
    PanelActions::Click();
    // The pause panel opens only during play, so a press in another game state brings up nothing.
    if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing) Open(MenuPause);
}

void CanvasGlobalUI::MainMenuUI() {
    currentUI = UI_Elements::MAIN_MENU;
    PanelActions::MapScrolling(false);
    Open(MainMenu);
    PanelActions::Screen("Main Menu");
}

// Changes the game state and opens no panel itself.
void CanvasGlobalUI::LevelFailed() {
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::GameOver);
}

void CanvasGlobalUI::SpinWheel() {
    currentUI = UI_Elements::PRIZE_WHEEL;
    PanelActions::MapScrolling(false);
    Open(PrizeWheel);
    PanelActions::Screen("Spin Wheel");
}

void CanvasGlobalUI::HelpMenu() {
    currentUI = UI_Elements::TUTORIAL;
    Open(Tutorial);
    PanelActions::MapScrolling(false);
    PanelActions::Screen("Tutorial Menu");
}

void CanvasGlobalUI::BuyLifeShop() {
    currentUI = UI_Elements::LIVE_SHOP;
    PanelActions::Click();
    if (!InitScript::Instance) return;
    refillCost = InitScript::Instance->LifeRefillPrice();
    // Full lives end in a notice instead of the shop: with 5 lives and a cap of 5 there is nothing
    // to refill.
    if (InitScript::Lifes >= InitScript::Instance->CapOfLife) {
        PanelActions::Notice(world(), "Your lives are full!");
        return;
    }
    Open(LiveShop);
    if (GameObject* shop = LiveShop.Get()) {
        if (GameObject* price = shop->Find("Image/BuyLife/Price")) {
            // The label is rewritten at each opening, so it shows the price just read, not the one
            // left in the scene.
            if (auto* label = price->GetComponent<Text>()) label->text = std::to_string(refillCost);
        }
    }
    PanelActions::Screen("Life Shop");
    PanelActions::MapScrolling(false);
}

void CanvasGlobalUI::BuyLife() {
    PanelActions::Click();
    if (!InitScript::Instance) return;
    refillCost = InitScript::Instance->LifeRefillPrice();
    // A successful refill ends here; when it is refused, the gems shop opens instead.
    if (InitScript::Instance->BuyLifeRefill()) return;
    Open(GemsShop);
    PanelActions::MapScrolling(false);
}

void CanvasGlobalUI::BuyGems() {
    currentUI = UI_Elements::GEMS_SHOP;
    PanelActions::Click();
    Open(GemsShop);
    PanelActions::MapScrolling(false);
    PanelActions::Screen("Gem Shop");
}

}  // namespace sugarloop
