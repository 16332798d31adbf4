/*
 * Decides at the return to the map whether to try an interstitial, then holds the map until it is
 * gone. ReturnToMap stores how the level ended, and ShowIntertitials picks the win or fail
 * counter, which TryInterstitial checks against the remote settings. The wait runs on
 * AdsManager::adShowned, which is raised when an interstitial is shown and lowered by its
 * callbacks.
 */
#include "services/InterstitialPlacement.h"

#include <spdlog/spdlog.h>

#include "platform/Clock.h"
#include "platform/NetworkReachability.h"
#include "platform/PlayerPrefs.h"
#include "platform/Wait.h"
#include "player/ProfileKeys.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigData.h"
#include "services/ShowInterstitialScript1.h"

namespace sugarloop {

InterstitialPlacement::InterstitialPlacement(PlayerPrefs& prefs, NetworkReachability& network, const Clock& clock)
    : prefs(prefs), network(network), clock(clock) {}

Routine InterstitialPlacement::ReturnToMap(AD_TYPE levelEnd, bool menuPlay) {
    adType = levelEnd;
    isMenuPlay = menuPlay;
    co_await ShowIntertitials();
}

Routine InterstitialPlacement::ShowIntertitials() {
    if (showBlankLoading) showBlankLoading(true);
    if (adType == AD_TYPE::FAIL) {
        ShowAdAt_Fail();
    } else if (adType == AD_TYPE::WIN) {
        ShowAdAt_Win();
    }
    // Consumed here, so another run without a new level end counts nothing.
    adType = AD_TYPE::NONE;
    // Real seconds: the wait must end even while the game's time is stopped.
    const double started = clock.unscaledTime;
    // When no interstitial was shown the flag is normally down and the map is released without
    // waiting a frame.
    while (AdsManager::adShowned) {
        if (clock.unscaledTime - started > maxAdSeconds) {
            spdlog::warn("ads: the interstitial never reported closed; releasing the map");
            AdsManager::adShowned = false;
            break;
        }
        co_await NextFrame{};
    }
    // Coming from the menu flow, scrolling stays off; the flag is then cleared so that it holds
    // for one return.
    if (!isMenuPlay && enableMapScrolling) enableMapScrolling();
    isMenuPlay = false;
    if (showBlankLoading) showBlankLoading(false);
}

void InterstitialPlacement::ShowAdAt_Win() {
    TryInterstitial(adWinIncrement, RemoteConfigData::adsWinCounter, RemoteConfigData::isAds_WinEnabled);
}

void InterstitialPlacement::ShowAdAt_Fail() {
    TryInterstitial(adFailIncrement, RemoteConfigData::adsFailCounter, RemoteConfigData::isAds_FailEnabled);
}

// With a counter of 3, the first two level ends only count and the third tries. If a setting, the
// start level or the network then forbids it, the count is kept, so the next end, at 4, tries
// again. A counter of 1 or less tries at each end.
void InterstitialPlacement::TryInterstitial(std::int32_t& increment, std::int32_t counter, bool kindEnabled) {
    increment += 1;
    if (increment < counter) return;
    if (prefs.GetInt(ProfileKeys::OpenLevel.name) >= RemoteConfigData::adsStartlevel && RemoteConfigData::isAdsEnabled && kindEnabled &&
        network.IsReachable()) {
        ShowInterstitialScript1::ShowInterstitialButtonClicked();
        // Reset also when none was ready: the next level preparation loads one.
        increment = 0;
    }
}

}  // namespace sugarloop
