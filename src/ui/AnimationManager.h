#pragma once

#include <string_view>

#include "platform/Component.h"

namespace sugarloop {

// The controller of one panel: what happens when it opens, when its opening animation ends, when
// it closes, and the operations its buttons call. The panel is the object it sits on; its name
// ("MenuPlay", "PrePlay", "MenuComplete", ...) decides the behaviour.
class AnimationManager : public Component {
public:
    // How long the opening animation of a panel runs; the level start banner shows its goals
    // for longer.
    static constexpr float openingSeconds = 0.35f;
    static constexpr float bannerSeconds = 2.2f;
    // The failure banner stops at its waiting point after this long, for the offer.
    static constexpr float failedBannerWait = 0.8f;

    bool PlayOnOpen = true;
    int tutorialon = 0;
    bool netAvailability = false;

    void OnEnable() override;
    void Update() override;

    // Button operations.
    void Play();
    void CloseMenu();
    void GiveUp();
    void GoOnFailed();
    // The buy button of the offer to go on: only while the banner waits, and with enough gems.
    void BuyFailed(int price);
    void BackToMap();
    // The main menu's map button.
    void GoToMap();
    void BuyLifeShop();
    // The video buttons: the payout follows the panel (gems, a life, going on).
    void ShowAds();

    // The opening animation has ended.
    void OnFinished();

    std::string_view PanelName() const;

private:
    Routine Opening();
    Routine FailedBanner();
    void ShowGlobalPanel(std::string_view name);
    // Map scrolling follows whether any global panel is still open.
    void UpdateMapScrolling();

    bool bannerWaiting = false;
};

}  // namespace sugarloop
