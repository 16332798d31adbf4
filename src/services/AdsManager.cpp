/*
 * Loads and shows two kinds of advertisement, an interstitial around level ends and a rewarded
 * video that pays into the player's profile. Awake publishes the controller and subscribes to
 * level preparation, which triggers the interstitial load; Start loads the first rewarded video.
 * After that the SDK's callbacks drive the state: they keep the loaded flag, release the map
 * through the shared adShowned flag, and start the routines that pay a reward or load the next
 * video.
 */
#include "services/AdsManager.h"

#include <spdlog/spdlog.h>

#include "level/LevelEvents.h"
#include "platform/AdvertisingSdk.h"
#include "platform/NetworkReachability.h"
#include "platform/Settings.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "services/ShowInterstitialScript1.h"

namespace sugarloop {

WorldLocal<AdsManager*> AdsManager::Instance = nullptr;
WorldLocal<bool> AdsManager::adShowned = false;

AdsManager::AdsManager(AdvertisingSdk& sdk, NetworkReachability& network, const Settings& settings)
    : appIdAndroid(settings.adApplicationId),
      adAndroidInterst(settings.adInterstitialUnitId),
      adAndroidReward(settings.adRewardedUnitId),
      sdk(sdk),
      network(network) {}

void AdsManager::Awake() {
    Instance = this;
    // The unit has no id of its own until here, so this must precede the first Load, which passes
    // it to the SDK.
    INT_LevelWin.ad_interstitialID = adAndroidInterst;
    sdk.Initialize([] { spdlog::info("ads: advertising SDK ready"); });
    // The interstitial for the level's end loads while the level is prepared, by the newest controller.
    preparingToken = world().Events<LevelEvents>().levelPreparing.Add([this] {
        // An older controller that was replaced stays subscribed until it is destroyed; the check
        // keeps it from loading a second interstitial.
        if (Instance == this) ShowInterstitialScript1::LoadInterstitialButtonClicked();
    });
}

void AdsManager::Start() { CreateAndLoadRewardedAd(); }

void AdsManager::OnDestroy() {
    // The handler captures this component, so it must not outlive it.
    world().Events<LevelEvents>().levelPreparing.Remove(preparingToken);
    // A newer controller may already have taken the slot, and then it stays.
    if (Instance == this) Instance = nullptr;
}

// ---- Interstitial

bool AdsManager::Interstitial_Units::Ready() const {
    return owner.network.IsReachable() && interstitialAD && interstitialAD->IsLoaded();
}

void AdsManager::Interstitial_Units::Load() {
    if (isInterstitial_loaded) return;
    interstitialAD = owner.sdk.Create(AdFormat::Interstitial, ad_interstitialID);
    interstitialAD->onLoaded = [this] { isInterstitial_loaded = true; };
    interstitialAD->onFailedToLoad = [this](std::string_view error) {
        spdlog::info("ads: interstitial failed to load: {}", error);
        isInterstitial_loaded = false;
    };
    // An opened interstitial is used up; clearing the flag here lets the next Load make a fresh
    // one.
    interstitialAD->onOpening = [this] { isInterstitial_loaded = false; };
    interstitialAD->onClosed = [] { adShowned = false; };
    interstitialAD->onLeftApplication = [] { adShowned = false; };
    interstitialAD->Load(Request());
}

void AdsManager::Interstitial_Units::Show() {
    if (!owner.network.IsReachable()) return;
    if (!interstitialAD || !interstitialAD->IsLoaded()) {
        // The caller may have raised the flag already. With nothing on screen no closed report
        // would come to lower it, and the map would wait for its timeout.
        adShowned = false;
        Load();
        return;
    }
    interstitialAD->Show();
    adShowned = true;
}

// ---- Rewarded

void AdsManager::CreateAndLoadRewardedAd() {
    if (isRewardLoading || RewardedReady()) return;
    // Moved rather than replaced, because the old advertisement's callbacks may still have to
    // report the reward and the closing.
    if (rewardedAd) playingRewardedAd = std::move(rewardedAd);
    rewardedAd = sdk.Create(AdFormat::Rewarded, adAndroidReward);
    isRewardLoading = true;
    StartCoroutine(EndRewardLoadingWindow());
    rewardedAd->onLoaded = [] { spdlog::info("ads: rewarded advertisement loaded"); };
    rewardedAd->onFailedToLoad = [](std::string_view error) { spdlog::info("ads: rewarded failed to load: {}", error); };
    rewardedAd->onFailedToShow = [](std::string_view error) { spdlog::info("ads: rewarded failed to show: {}", error); };
    // The successor is requested 0.1 seconds after opening. A video opened 0.5 seconds after its
    // load began asks at 0.6, inside the one-second window, and is refused; onClosed then asks
    // again.
    rewardedAd->onOpening = [this] { StartCoroutine(LoadNextRewardedSoon()); };
    rewardedAd->onRewardEarned = [this](int amount) { StartCoroutine(PayReward(amount)); };
    rewardedAd->onClosed = [this] {
        PlayerPrefs& prefs = world().Prefs();
        prefs.SetInt(ProfileKeys::AD_FREQUENCY.name, prefs.GetInt(ProfileKeys::AD_FREQUENCY.name) + 1);
        prefs.Save();
        // A video watched within a second of its load left no successor (the loading window
        // refused it); without this the menus would never offer a video again.
        CreateAndLoadRewardedAd();
    };
    rewardedAd->Load(Request());
}

void AdsManager::ShowRewardedAd() {
    if (network.IsReachable() && RewardedReady()) rewardedAd->Show();
}

// The window ends by time alone, whether or not the SDK has answered.
Routine AdsManager::EndRewardLoadingWindow() {
    co_await WaitSeconds{1};
    isRewardLoading = false;
}

Routine AdsManager::LoadNextRewardedSoon() {
    co_await WaitSeconds{0.1f};
    CreateAndLoadRewardedAd();
}

Routine AdsManager::PayReward(int amount) {
    co_await WaitSeconds{0.1f};
    // Looked up after the wait, so the profile present at payment time gets the reward.
    if (InitScript::Instance != nullptr) {
        InitScript::Instance->CheckRewardedAds(amount);
    } else {
        spdlog::error("ads: a reward of {} was earned but there is no profile to pay it into", amount);
    }
}

}  // namespace sugarloop
