#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/WorldLocal.h"
#include "ui/UI_Elements.h"

namespace sugarloop {

class GameObject;
class NetworkReachability;

// The shared canvas over the map and the level: holds the global panels and opens them for
// buttons that do not sit on a panel. The first one made is the singleton.
class CanvasGlobalUI : public Component {
public:
    static WorldLocal<CanvasGlobalUI*> Instance;

    UI_Elements currentUI = UI_Elements::NONE;
    Handle<GameObject> MainMenu, MenuPlay, MenuComplete, MenuPause, MenuFailed, Prefailed, BoostShop, LiveShop, BoostInfo,
        Settings, Tutorial, PrizeWheel, BuyTicketsPopup, GemsShop, Reward, Quit, TutorialGame, NetworkFailed, RateUsWindow;
    // The last price of a lives refill.
    int refillCost = 2;
    // Where the rating buttons and the more-games button lead (settings).
    std::string storePageUrl;
    std::string moreGamesUrl;
    // Whether the network can be reached, for the panels that offer online things (scene wiring).
    NetworkReachability* network = nullptr;
    bool Online() const;

    void Awake() override;
    void OnDestroy() override;

    // Takes the panels by their names among this object's children.
    void FindPanels();

    void SettingsUI();
    void PauseUI();
    void MainMenuUI();
    void LevelFailed();
    void SpinWheel();
    void HelpMenu();
    void BuyLifeShop();
    // Refills the lives for gems; the life shop stays open.
    void BuyLife();
    void BuyGems();

private:
    static void Open(Handle<GameObject>& panel);
    // A rewarded advertisement paid out: the reward panel with its picture over the closed shop.
    void ShowReward(std::string_view closingPanel, int picture);
    int rewardToken = 0;
    int panelToken = 0;
};

}  // namespace sugarloop
