#include "services/ShowInterstitialScript1.h"

#include "platform/World.h"
#include "services/AdsManager.h"
#include "services/GameAnalytics.h"

namespace sugarloop {

void ShowInterstitialScript1::LoadInterstitialButtonClicked() {
    if (AdsManager* ads = AdsManager::Instance; ads != nullptr && !ads->INT_LevelWin.Ready()) ads->INT_LevelWin.Load();
}

void ShowInterstitialScript1::ShowInterstitialButtonClicked() {
    AdsManager* ads = AdsManager::Instance;
    if (ads == nullptr || !ads->INT_LevelWin.Ready()) return;
    AdsManager::adShowned = true;
    ads->INT_LevelWin.Show();
    PlayerPrefs& prefs = ads->world().Prefs();
    int shown = prefs.GetInt("ShowAdFrequency") + 1;
    prefs.SetInt("ShowAdFrequency", shown);
    prefs.Save();
    GameAnalytics::AdFrequency(shown);
}

}  // namespace sugarloop
