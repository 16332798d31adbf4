/*
 * Runs the player's lives, gems and booster stock and announces their changes. Awake claims
 * Instance and loads lives, gems and the life timer into static state, while booster stock is read
 * from the preferences each time. The Store methods write the preference key, flush and only then
 * raise an event, so listeners find the stored value up to date. Pausing and disabling write the
 * timer and the time of leaving.
 */
#include "player/InitScript.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include <spdlog/spdlog.h>

#include "platform/CalendarClock.h"
#include "platform/GameObject.h"
#include "platform/NativeDialogs.h"
#include "platform/NetworkReachability.h"
#include "platform/Notifications.h"
#include "platform/World.h"
#include "player/BoostKey.h"
#include "player/ProfileEvents.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

WorldLocal<InitScript*> InitScript::Instance = nullptr;
WorldLocal<int> InitScript::Lifes = 0;
WorldLocal<int> InitScript::Gems = 0;
WorldLocal<float> InitScript::RestLifeTimer = 0;
WorldLocal<std::string> InitScript::DateOfExit;
WorldLocal<int> InitScript::rateUsCounter = 0;
WorldLocal<int> InitScript::gtom1 = 0;
WorldLocal<int> InitScript::gtom2 = 0;
WorldLocal<int> InitScript::gtom3 = 0;
WorldLocal<Handle<GameObject>> InitScript::canvasGlobal;
WorldLocal<std::map<std::string, std::string>> InitScript::otherData;
WorldLocal<std::string> InitScript::profilePic;

InitScript::InitScript(CalendarClock& calendar, Notifications& notifications)
    : calendar(calendar), notifications(notifications) {}

// However the world ends, the singleton lets go with its component.
InitScript::~InitScript() {
    if (Instance != this) return;
    Instance = nullptr;
    canvasGlobal = nullptr;
}

PlayerPrefs& InitScript::Prefs() const { return world().Prefs(); }

void InitScript::Awake() {
    // A second profile is destroyed before it reads anything; Start, OnApplicationPause and
    // OnDisable test Instance too, so it cannot write over the first one's state.
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;

    auto& prefs = Prefs();
    RestLifeTimer = Read(prefs, ProfileKeys::RestLifeTimer);
    DateOfExit = Read(prefs, ProfileKeys::DateOfExit);
    Gems = Read(prefs, ProfileKeys::Gems);
    Lifes = Read(prefs, ProfileKeys::Lifes);
    rateUsCounter = 0;
    // Comes after the reads, because it replaces the loaded lives and gems, and before
    // ApplySettings, which reads the music and sound values it writes.
    if (Read(prefs, ProfileKeys::Lauched) == 0) FirstLaunch();

    ApplySettings();
    HideGlobalPanels();
    NormaliseFlags();
    // The reminder is scheduled again at the next pause.
    notifications.CancelAll();
}

void InitScript::Start() {
    if (Instance != this) return;
    otherData->clear();
    otherData["NextLifeTime"] = NextLifeTime();
}

// Sets memory and store together but does not flush; both callers add their own keys first and
// then call Save.
void InitScript::WriteStartingProfile(PlayerPrefs& prefs) {
    Lifes = CapOfLife;
    Write(prefs, ProfileKeys::Lifes, Lifes);
    Gems = FirstGems;
    Write(prefs, ProfileKeys::Gems, Gems);
    Write(prefs, ProfileKeys::Music, 1);
    Write(prefs, ProfileKeys::Sound, 1);
}

void InitScript::FirstLaunch() {
    auto& prefs = Prefs();
    WriteStartingProfile(prefs);
    for (BoostType type : StockedBoosts) prefs.SetInt(BoostKey(type), firstDefaultPowers);
    // Marks the profile as set up in the same flush as its starting values; while this is 0, the
    // next Awake starts over.
    Write(prefs, ProfileKeys::Lauched, 1);
    prefs.Save();
    SendLifeServer();
}

void InitScript::ApplySettings() {
    world().Audio().SetMusicVolume(static_cast<float>(Read(Prefs(), ProfileKeys::Music)));
    world().Audio().SetSoundVolume(static_cast<float>(Read(Prefs(), ProfileKeys::Sound)));
}

void InitScript::HideGlobalPanels() {
    GameObject* canvas = world().Find("CanvasGlobal");
    canvasGlobal = canvas;
    if (!canvas) {
        spdlog::warn("InitScript: no scene object \"CanvasGlobal\"; the global panels cannot be shown");
        return;
    }
    // Copied: deactivating a panel may let its components change the hierarchy.
    const std::vector<GameObject*> panels = canvas->Children();
    for (GameObject* panel : panels) panel->SetActive(false);
}

// Written only; they reach permanent storage with the next flush.
void InitScript::NormaliseFlags() {
    auto& prefs = Prefs();
    const auto& friends = ProfileKeys::OpenIniteFriends;
    if (!prefs.HasKey(friends.name) || Read(prefs, friends) > 1) Write(prefs, friends, 0);
    for (const auto& key : {ProfileKeys::OpenIniteMenuOnPlay, ProfileKeys::RateUsOpened}) {
        if (!prefs.HasKey(key.name)) Write(prefs, key, 0);
    }
}

void InitScript::Push(std::string_view key, int value) const {
    world().Events<ProfileEvents>().countChanged.Raise(key, value);
}

void InitScript::StoreLifes() {
    Write(Prefs(), ProfileKeys::Lifes, Lifes);
    Prefs().Save();
    SendLifeServer();
    Push("Lifes_", Lifes);
}

void InitScript::StoreGems() {
    Write(Prefs(), ProfileKeys::Gems, Gems);
    Prefs().Save();
    Push("Gems_", Gems);
}

void InitScript::StoreBoost(BoostType boostType, int stock) {
    Prefs().SetInt(BoostKey(boostType), stock);
    Prefs().Save();
    // The event names a booster by its number, the store by its name: Bomb is "Boost_4" here and
    // "Bomb" in the preferences.
    Push("Boost_" + std::to_string(static_cast<int>(boostType)), stock);
}

// The sum is made in long long, where two int values cannot overflow, and then bounded: 2147483640
// + 10 gives 2147483647.
int InitScript::Sum(long long owned, long long change) {
    return static_cast<int>(std::clamp(owned + change, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// ---- Lives

float InitScript::TotalTimeForRestLife() const {
    return TotalTimeForRestLifeHours * 3600 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
}

void InitScript::AddLife(int count) {
    Lifes = std::min(Sum(Lifes, count), CapOfLife);
    StoreLifes();
}

// The timer is set before the push, so a listener told of 4 lives finds it already restarted: with
// the default settings 15 * 60 = 900 seconds rather than the 960 of TotalTimeForRestLife. Without
// lives nothing is stored, but the count is still pushed.
void InitScript::SpendLife(int count) {
    if (Lifes > 0) {
        Lifes = std::max(Sum(Lifes, -static_cast<long long>(count)), 0);
        Write(Prefs(), ProfileKeys::Lifes, Lifes);
        Prefs().Save();
        SendLifeServer();
    }
    // The first life spent from full waits the minutes part only, not the whole period.
    if (Lifes == FullLifes - 1) RestLifeTimer = TotalTimeForRestLifeMin * 60;
    Push("Lifes_", Lifes);
}

// Not a plain read: with the default cap a count of 6 is cut to 5, stored, flushed and pushed
// before it is returned.
int InitScript::GetLife() {
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        StoreLifes();
    }
    return Lifes;
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    StoreLifes();
}

// No cap here: the next GetLife brings it back.
void InitScript::RestoreLifesonAD() {
    Lifes = Sum(Lifes, 1);
    StoreLifes();
}

// ---- Gems

void InitScript::AddGems(int count) {
    Gems = Sum(Gems, count);
    StoreGems();
}

bool InitScript::SpendGems(int count) {
    if (count > Gems) {
        spdlog::warn("InitScript: {} gems asked with {} owned; nothing spent", count, Gems);
        return false;
    }
    // Raised before the gems are taken, so its listeners still see the old count; countChanged
    // follows with the new one.
    world().Events<ProfileEvents>().gemsSpent.Raise();
    Gems = Sum(Gems, -static_cast<long long>(count));
    StoreGems();
    return true;
}

// ---- Boosters

int InitScript::BoostCount(BoostType boostType) const {
    return boostType == BoostType::None ? 0 : Prefs().GetInt(BoostKey(boostType));
}

void InitScript::BuyBoost(BoostType boostType, int /*price*/, int count) {
    if (boostType == BoostType::None) return;
    StoreBoost(boostType, Sum(BoostCount(boostType), count));
}

void InitScript::SpendBoost(BoostType boostType) {
    const int stock = BoostCount(boostType);
    if (boostType == BoostType::None || stock < 1) {
        spdlog::warn("InitScript: booster {} used without stock", static_cast<int>(boostType));
        return;
    }
    StoreBoost(boostType, stock - 1);
}

// ---- Purchases

int InitScript::LifeRefillPrice() const { return RefillPricePerLife * std::max(FullLifes - Lifes, 0); }

// The price follows the missing lives, so it is taken before they are restored: 2 lives left cost
// 2 * (5 - 2) = 6 gems, 5 or more cost 0.
bool InitScript::BuyLifeRefill() {
    if (!SpendGems(LifeRefillPrice())) return false;
    RestoreLifes();
    return true;
}

bool InitScript::BuyBoostPack(BoostType boostType, int price, int count) {
    // None is turned away first, so no gems are taken for a pack that BuyBoost would ignore.
    if (boostType == BoostType::None || !SpendGems(price)) return false;
    BuyBoost(boostType, price, count);
    return true;
}

// ---- Rewarded advertisements

void InitScript::ShowReward(std::string_view closingPanel, int picture) {
    world().Events<ProfileEvents>().rewardPaid.Raise(closingPanel, picture);
}

// Pays whatever currentReward holds at this moment, so it must be set before this call. iValue
// counts only for gems; GetGoOn leaves the payout to the listeners of continueEarned.
void InitScript::CheckRewardedAds(int iValue) {
    switch (currentReward) {
        case RewardedAdsType::GetLifes:
            RestoreLifesonAD();
            ShowReward("LiveShop", 1);
            break;
        case RewardedAdsType::GetGems:
            AddGems(iValue);
            ShowReward("GemsShop", 0);
            break;
        case RewardedAdsType::GetGoOn:
            world().Events<ProfileEvents>().continueEarned.Raise();
            break;
    }
}

// ---- Levels

std::string InitScript::GetLevelKey(int number) { return ProfileKeys::LevelStars(number); }

void InitScript::Share() {
    if (!network || !network->IsReachable()) {
        if (dialogs) dialogs->ShowMessage("Network", "No Internet Access");
        return;
    }
    if (shareLevel) shareLevel();
}

// Overwrites without comparing, so a lower count replaces a higher one, and does not flush.
void InitScript::SaveLevelStarsCount(int level, int starsCount) { Prefs().SetInt(GetLevelKey(level), starsCount); }

// ---- Reset and cloud

void InitScript::DataReset() {
    auto& prefs = Prefs();
    WriteStartingProfile(prefs);
    // Stays 1 so that the next Awake does not run FirstLaunch, which would set the booster stocks
    // back to firstDefaultPowers.
    Write(prefs, ProfileKeys::Lauched, 1);
    Write(prefs, ProfileKeys::CurrentUnlockedLevel, 1);
    prefs.Save();
    world().Audio().SetMusicVolume(static_cast<float>(Read(prefs, ProfileKeys::Music)));
}

std::string InitScript::NextLifeTime() const {
    // A count far from 0 to 5 (a rewarded life on top is 6) only comes from a store edited by
    // hand; bounded, it still gives a moment the calendar can hold.
    const int lives = std::clamp(Prefs().GetInt(ProfileKeys::Lifes.name, FullLifes), 0, 2 * FullLifes);
    // 3 lives give 2 * 900 = 1800 seconds from now; 6 lives give -1 and so a moment 900 seconds in
    // the past.
    const int missing = FullLifes - lives;
    return calendar.LocalText(calendar.Now() + std::chrono::seconds{missing * CloudSecondsPerLife});
}

void InitScript::SendLifeServer() {
    otherData["NextLifeTime"] = NextLifeTime();
    world().Events<ProfileEvents>().otherDataChanged.Raise(otherData);
}

// ---- Pause and shutdown

void InitScript::SaveOnExit(bool alwaysTimer) {
    auto& prefs = Prefs();
    // On a pause a timer at or below 0 is not written and the stored value stays; OnDisable writes
    // it whatever it is.
    if (alwaysTimer || RestLifeTimer > 0) Write(prefs, ProfileKeys::RestLifeTimer, RestLifeTimer);
    Write(prefs, ProfileKeys::Lifes, Lifes);
    Write(prefs, ProfileKeys::DateOfExit, calendar.NowText());
    prefs.Save();
}

void InitScript::OnApplicationPause(bool paused) {
    if (!paused || Instance != this) return;
    SaveOnExit(false);
    if (Lifes < FullLifes) ScheduleFullLifesReminder();
}

void InitScript::ScheduleFullLifesReminder() {
    // OnApplicationPause comes here only below 5 lives, so the delay is above 0: 3 lives give 2 *
    // 920 = 1840 seconds.
    notifi_time = (FullLifes - Lifes) * ReminderSecondsPerLife;
    notifications.CancelAll();
    Notifications::Notification reminder;
    reminder.delaySeconds = notifi_time;
    reminder.title = productName;
    reminder.text = std::string(ReminderText);
    reminder.largeIcon = appIcon;
    reminder.smallIcon = "message";
    reminder.smallIconColour = {0, 0.6f, 1};
    notifications.Schedule(reminder);
}

void InitScript::OnDisable() {
    if (Instance != this) return;
    // Saved first, since NextLifeTime, called by SendLifeServer, works from the stored lives and
    // the lifes setter changes memory alone.
    SaveOnExit(true);
    SendLifeServer();
}

}  // namespace sugarloop
