#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "player/BoostType.h"

namespace sugarloop {

class GameObject;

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

    // ---- Opening and closing
    // The opening animation has ended.
    void OnFinished();
    void CloseMenu();
    // The settings and network panels' close.
    void CloseMenu1();

    // ---- Level start, pause, next level
    void Play();
    // "NextLevel" opens the next level's start panel; any other value replays this one.
    void NextLevel_Replay(std::string_view iValue);
    // The main menu's map button.
    void GoToMap();
    // The pause panel's leave buttons: the level counts as lost.
    void BackToMap();
    void gotomenu();
    void Next();
    void PlayTutorial();
    // The rule that shows the in-game tutorial on a first play of level 1.
    void PauseTutorial();

    // ---- Shops; every purchase with too few gems opens the gems panel and spends nothing.
    void BuyLifeShop();
    // The price is read from the button's "Price" label.
    void BuyLife(GameObject& button);
    void BuyGems();
    void BuyBoost(BoostType boostType, int price, int count);

    // ---- The offer to go on after running out
    // Only while the banner waits at its offer; the price is read from the button's "Price".
    void BuyFailed(GameObject& button);
    void GoOnFailed();
    void GiveUp();
    void WaitForGiveUp();
    // The video buttons: the payout follows the panel (gems, a life, going on).
    void ShowAds();

    // ---- Help, links and small prompts
    void ShowInfo();
    void Info();
    void quitTutorial();
    void RateUs();
    void RateUsmenu();
    void MoreGamesLink();
    void InviteFriendsMenu();
    // `Off` is the toggle's off marker: shown while the channel is muted.
    void SoundOff(GameObject& Off);
    void MusicOff(GameObject& Off);
    void QuitGame();
    void QuitNo();
    void netWorkWindowClose();
    void ShowGameOver();
    // Shows "Image/TargetCheck" + row when the goal of that row is reached, else the cross.
    void TargetCheck(bool check, int row);
    void PlaySoundButton();
    void SwishSound();

    std::string_view PanelName() const;

private:
    Routine Opening();
    Routine FailedBanner();
    void MarkMuted(std::string_view soundMarker, std::string_view musicMarker);
    // Map scrolling follows whether any global panel is still open.
    void UpdateMapScrolling();
    // Flips a channel's off marker; true when the channel is now muted.
    static bool ToggleChannel(GameObject& Off);
    bool OpenLifeShop();

    bool bannerWaiting = false;
    long openedAt = -1;
};

}  // namespace sugarloop
