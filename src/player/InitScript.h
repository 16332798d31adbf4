#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "player/BoostType.h"
#include "platform/WorldLocal.h"
#include "player/RewardedAdsType.h"

namespace sugarloop {

class CalendarClock;
class GameObject;
class Image;
class NativeDialogs;
class NetworkReachability;
class Notifications;
class PlayerPrefs;

// The player profile: lives, gems and booster stock, the first-launch set-up of the player
// preferences, and the payouts of rewarded advertisements. A long-lived singleton. Every change
// of lives, gems or boosters is written to its key, flushed at once and then pushed to the cloud
// record through the social controller (when there is one).
class InitScript : public Component {
public:
    InitScript(CalendarClock& calendar, Notifications& notifications);
    ~InitScript() override;

    static WorldLocal<InitScript*> Instance;
    // The world's profile state; loaded from the preferences when the profile is created.
    static WorldLocal<int> Lifes;
    static WorldLocal<int> Gems;
    static WorldLocal<float> RestLifeTimer;     // seconds until the next life
    static WorldLocal<std::string> DateOfExit;  // last pause or close of the lives counter, CalendarClock text
    static WorldLocal<int> rateUsCounter;       // levels won since the game started
    // Which button opened the settings or tutorial panel.
    static WorldLocal<int> gtom1, gtom2, gtom3;
    static WorldLocal<Handle<GameObject>> canvasGlobal;
    // Extra profile values sent to the cloud as "AdditionalData"; holds "NextLifeTime".
    static WorldLocal<std::map<std::string, std::string>> otherData;
    // The player's own social picture (a sprite name); empty until it has arrived.
    static WorldLocal<std::string> profilePic;

    // Settings; the scene may give other values.
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int firstDefaultPowers = 2;
    int FirstGems = 20;
    int RateUsCount = 4;
    RewardedAdsType currentReward = RewardedAdsType::GetLifes;
    int notifi_time = 920;
    // Shows the player's own picture; its parent is the picture's frame (scene wiring).
    Handle<Image> fbImage;
    // The full-lives reminder: the application's product name is its title.
    std::string productName = "Sugarloop";
    std::string appIcon = "app_icon";

    // Fixed rules of the economy; they assume a cap of five lives.
    static constexpr int FullLifes = 5;
    static constexpr int ReminderSecondsPerLife = 920;
    static constexpr int CloudSecondsPerLife = 900;
    static constexpr int RefillPricePerLife = 2;
    static constexpr int PreGameOverContinuePrice = 12;
    static constexpr std::string_view ReminderText = "You got full lifes";

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // ---- Lives
    int lifes() const { return Lifes; }
    void lifes(int value) { Lifes = value; }  // not written to the store
    void AddLife(int count);
    // Starting a level spends one; nothing is spent without lives, and lives never go below 0.
    void SpendLife(int count);
    // Brings a count above the cap (a rewarded life) back to it; the lives labels read through here.
    int GetLife();
    void RestoreLifes();
    void RestoreLifesonAD();
    // Regeneration period T in seconds.
    float TotalTimeForRestLife() const;

    // ---- Gems
    void AddGems(int count);
    // Plays the cash sound and takes the gems; false and nothing spent when they are short.
    bool SpendGems(int count);

    // ---- Boosters (the stock lives only in the preferences)
    int BoostCount(BoostType boostType) const;
    // `price` is paid by the caller.
    void BuyBoost(BoostType boostType, int price, int count);
    // Uses one; nothing happens without stock.
    void SpendBoost(BoostType boostType);

    // ---- Purchases with gems: false and nothing spent when the gems are short (the caller
    // opens the gems panel then).
    int LifeRefillPrice() const;
    bool BuyLifeRefill();
    bool BuyBoostPack(BoostType boostType, int price, int count);

    // ---- Rewarded advertisements
    void CheckRewardedAds(int iValue);

    // ---- Levels
    // Whether the network answers, where to say it does not, and the social network's share of
    // the level (scene wiring); without a network sharing counts as offline.
    NetworkReachability* network = nullptr;
    NativeDialogs* dialogs = nullptr;
    std::function<void()> shareLevel;
    // The win panel's share button: with no network the native message, else the level's share.
    void Share();
    static std::string GetLevelKey(int number);
    void SaveLevelStarsCount(int level, int starsCount);

    // Profile reset of logout and of a login with another account. Boosters and cloud untouched.
    void DataReset();
    // Recomputes when the lives will be full and sends it to the cloud.
    void SendLifeServer();

    CalendarClock& Calendar() const { return calendar; }

private:
    // A currency count after a change: it stops at the limits of int instead of wrapping round.
    static int Sum(long long owned, long long change);
    PlayerPrefs& Prefs() const;
    void FirstLaunch();
    // Full lives, the first gems, music and sound on: what a new and a reset profile start with.
    void WriteStartingProfile(PlayerPrefs& prefs);
    void ApplySettings();
    void HideGlobalPanels();
    void NormaliseFlags();
    void StoreLifes();
    void StoreGems();
    void StoreBoost(BoostType boostType, int stock);
    void Push(std::string_view key, int value) const;
    // When the lives will be full, with the cloud's 900 seconds per missing life.
    std::string NextLifeTime() const;
    void ScheduleFullLifesReminder();
    // The reward panel opens with picture 0 (gems) or 1 (lives) over the closing shop.
    void ShowReward(std::string_view closingPanel, int picture);
    void SaveOnExit(bool alwaysTimer);

    CalendarClock& calendar;
    Notifications& notifications;
};

}  // namespace sugarloop
