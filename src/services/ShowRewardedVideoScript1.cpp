/*
 * Turns a click on a video button into a network message or a request to the current ads
 * controller to show its rewarded video.
 */
#include "services/ShowRewardedVideoScript1.h"

#include "platform/NativeDialogs.h"
#include "platform/NetworkReachability.h"
#include "services/AdsManager.h"

namespace sugarloop {

WorldLocal<ShowRewardedVideoScript1*> ShowRewardedVideoScript1::Instance = nullptr;

ShowRewardedVideoScript1::ShowRewardedVideoScript1(NativeDialogs& dialogs, NetworkReachability& network)
    : dialogs(dialogs), network(network) {}

void ShowRewardedVideoScript1::Awake() { Instance = this; }

void ShowRewardedVideoScript1::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShowRewardedVideoScript1::ShowRewardedVideoButtonClicked() {
    if (!network.IsReachable()) {
        dialogs.ShowMessage("Network", "No Internet Access");
        return;
    }
    // Without a controller the click does nothing; ShowRewardedAd likewise ignores it while no
    // video is loaded.
    if (AdsManager::Instance != nullptr) AdsManager::Instance->ShowRewardedAd();
}

}  // namespace sugarloop
