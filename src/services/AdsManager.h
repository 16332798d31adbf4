#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/AdRequest.h"
#include "platform/Advertisement.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class AdvertisingSdk;
class NetworkReachability;
class Settings;

// The ads controller: the interstitial shown after levels and the rewarded advertisement that
// pays out through the profile. A singleton; a newer controller replaces an older one.
class AdsManager : public Component {
public:
    // The interstitial and what the SDK said about it.
    class Interstitial_Units {
    public:
        explicit Interstitial_Units(AdsManager& owner) : owner(owner) {}

        std::unique_ptr<Advertisement> interstitialAD;
        std::string ad_interstitialID;
        bool isInterstitial_loaded = false;

        // Network reachable, an advertisement made and the SDK reports it loaded.
        bool Ready() const;
        // Makes and loads a new advertisement unless one is loaded already.
        void Load();
        void Show();

    private:
        AdsManager& owner;
    };

    AdsManager(AdvertisingSdk& sdk, NetworkReachability& network, const Settings& settings);

    static WorldLocal<AdsManager*> Instance;
    // An interstitial is on screen; the map waits while it is set.
    static WorldLocal<bool> adShowned;
    static constexpr std::string_view keyword = "Sugarloop";

    std::unique_ptr<Advertisement> rewardedAd;
    Interstitial_Units INT_LevelWin{*this};
    std::string appIdAndroid, adAndroidInterst, adAndroidReward;
    std::string appIdiOS, adiOSInterst, adiOSReward;
    // A rewarded load started less than a second ago.
    bool isRewardLoading = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();
    // Whether the menus may offer a video button.
    bool RewardedReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

    static AdRequest Request() { return {{std::string(keyword)}}; }

private:
    Routine EndRewardLoadingWindow();
    Routine LoadNextRewardedSoon();
    Routine PayReward(int amount);

    AdvertisingSdk& sdk;
    NetworkReachability& network;
    // The rewarded advertisement on screen while its successor loads: destroying it would lose
    // its reward and closed reports.
    std::unique_ptr<Advertisement> playingRewardedAd;
    Event<>::Token preparingToken = 0;
};

}  // namespace sugarloop
