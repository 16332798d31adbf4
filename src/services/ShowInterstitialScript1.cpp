/*
 * Loads or shows the current ads controller's interstitial, and does nothing when there is no
 * controller.
 */
#include "services/ShowInterstitialScript1.h"

#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "services/AdsManager.h"
#include "services/GameAnalytics.h"

namespace sugarloop {

void ShowInterstitialScript1::LoadInterstitialButtonClicked() {
    if (AdsManager* ads = AdsManager::Instance; ads != nullptr && !ads->INT_LevelWin.Ready()) ads->INT_LevelWin.Load();
}

void ShowInterstitialScript1::ShowInterstitialButtonClicked() {
    AdsManager* ads = AdsManager::Instance;
    // Leaving here keeps adShowned down, so the map does not wait, and nothing is counted.
    if (ads == nullptr || !ads->INT_LevelWin.Ready()) return;
    AdsManager::adShowned = true;
    ads->INT_LevelWin.Show();
    PlayerPrefs& prefs = ads->world().Prefs();
    // The running total is kept in the preferences, so it continues across sessions.
    int shown = prefs.GetInt(ProfileKeys::ShowAdFrequency.name) + 1;
    prefs.SetInt(ProfileKeys::ShowAdFrequency.name, shown);
    prefs.Save();
    GameAnalytics::AdFrequency(shown);
}

}  // namespace sugarloop
