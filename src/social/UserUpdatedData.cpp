/*
 * Merges downloaded cloud data into the stored preferences and InitScript's values in memory, and
 * pushes the profile back to the cloud. SocialController's GetMapData calls the inventory merge,
 * then the level merge, then UpdateDataOnFbLogin. Level uploads go in blocks: the login starts the
 * first, and each finished upload is counted by SocialController, whose count reaches
 * SendSplitData and starts the next block.
 */
#include "social/UserUpdatedData.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/CalendarClock.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/BoostKey.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/CloudRecords.h"
#include "social/SocialController.h"
#include "social/SocialEvents.h"

namespace sugarloop {

namespace {

std::optional<int> Integer(const std::string& text) { return CloudValue(text).AsInt(); }

}  // namespace

WorldLocal<UserUpdatedData*> UserUpdatedData::Instance = nullptr;

UserUpdatedData::UserUpdatedData(CalendarClock& calendar) : calendar(calendar) {}

UserUpdatedData::~UserUpdatedData() {
    // A duplicate turned away by Awake is destroyed too, and must not clear the pointer to the
    // instance that stays.
    if (Instance == this) Instance = nullptr;
}

void UserUpdatedData::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    // Written only when missing, so a 1 from a completed synchronisation survives a restart.
    if (!Prefs().HasKey(ProfileKeys::OnfirstLogin.name)) Write(Prefs(), ProfileKeys::OnfirstLogin, 0);
}

PlayerPrefs& UserUpdatedData::Prefs() const { return world().Prefs(); }

void UserUpdatedData::GetBoosterdataFromServer(const UserData::Fields& boosterData, const CloudMap& otherDataVale) {
    if (Read(Prefs(), ProfileKeys::OnfirstLogin) == 0) {
        for (const auto& [key, value] : boosterData) MergeInventoryField(key, value);
        // Comes after the fields, because the lives worked out from the time replace those that
        // "Lifes_" has just set.
        if (auto next = otherDataVale.find("NextLifeTime"); next != otherDataVale.end()) ApplyNextLifeTime(next->second);
    }
    Prefs().Save();
}

void UserUpdatedData::MergeInventoryField(const std::string& key, const std::string& value) {
    const std::optional<int> cloud = Integer(value);
    if (!cloud) {
        spdlog::warn("cloud: \"{}\" of the player record is \"{}\", not an integer; the local value stays", key, value);
        return;
    }
    auto& prefs = Prefs();
    // The text after the six characters of "Boost_" is the kind, so "Boost_3" gives 3; the range
    // check keeps an unknown number out of the cast to BoostType. "UserLevels_" matches no branch
    // here and leaves the profile unchanged.
    if (size_t at = key.find("Boost_"); at != std::string::npos) {
        const std::optional<int> kind = Integer(key.substr(at + 6));
        if (!kind || *kind < 0 || *kind >= static_cast<int>(StockedBoosts.size())) {
            spdlog::warn("cloud: \"{}\" names no booster kind; it is left out", key);
            return;
        }
        prefs.SetInt(BoostKey(static_cast<BoostType>(*kind)), *cloud);
    } else if (key.find("Lifes_") != std::string::npos) {
        if (*cloud > Read(prefs, ProfileKeys::Lifes)) Write(prefs, ProfileKeys::Lifes, *cloud);
        InitScript::Lifes = Read(prefs, ProfileKeys::Lifes);
    } else if (key.find("Gems_") != std::string::npos) {
        Write(prefs, ProfileKeys::Gems, *cloud);
        InitScript::Gems = *cloud;
    }
}

void UserUpdatedData::ApplyNextLifeTime(const CloudValue& value) {
    const std::string text = CloudRecords::LocalText(value, calendar);
    InitScript::otherData["NextLifeTime"] = text;
    const std::optional<CalendarClock::TimePoint> full = CalendarClock::ParseLocalText(text);
    if (!full) {
        spdlog::warn("cloud: \"NextLifeTime\" is \"{}\", not a date-time; the local lives stay", text);
        return;
    }
    // Seconds until the lives are full; zero or less means they are full already, with no timer
    // running.
    const long long s = (*full - calendar.Now()).count();
    int lifes = InitScript::FullLifes;
    float timer = 0;
    if (s > 0) {
        const int period = InitScript::CloudSecondsPerLife;
        timer = std::fmod(static_cast<float>(s), static_cast<float>(period));
        // With 5 full lives, a period of 1800 and s = 4000, the timer is 400 and counted is (9000
        // - 4000) / 1800 = 2: the third life comes in 400 seconds, the other two a period apart.
        // An s beyond 9000 never gives less than 0 lives.
        const long long counted = (InitScript::FullLifes * period - s) / period;
        lifes = counted > InitScript::FullLifes || counted < 0 ? 0 : static_cast<int>(counted);
        // When s is an exact multiple of the period the remainder is 0, though a whole period is
        // left: s = 3600 gives 3 lives and a timer of 1800.
        if (lifes != InitScript::FullLifes && timer == 0) timer = static_cast<float>(period);
    }
    Write(Prefs(), ProfileKeys::Lifes, lifes);
    Write(Prefs(), ProfileKeys::RestLifeTimer, timer);
    // The profile in memory follows, or it would write the old lives back at its next save.
    InitScript::Lifes = lifes;
    InitScript::RestLifeTimer = timer;
}

void UserUpdatedData::GetLeveldataFromServer(const std::map<int, int>& Levelstars, const std::map<int, int>& Levelscores) {
    auto& prefs = Prefs();
    for (const auto& [level, stars] : Levelstars) prefs.SetInt(ProfileKeys::LevelStars(level), stars);
    for (const auto& [level, score] : Levelscores) prefs.SetInt(ProfileKeys::Score(level), score);
    prefs.Save();
    // Raised after the save, so listeners read the merged stars and scores.
    world().Events<SocialEvents>().progressSynced.Raise();
}

void UserUpdatedData::UpdateDataOnFbLogin() {
    if (dataUpdated) return;
    dataUpdated = true;
    // The unlocked level is read again at each step, as the uploads may run on meanwhile.
    auto unlocked = [this] { return Read(Prefs(), ProfileKeys::CurrentUnlockedLevel); };
    // With level 40 unlocked, levels 1 to 39 are sent; with level 250 unlocked, 1 to 100 go now
    // and the rest follows through SendSplitData.
    if (unlocked() < FirstUploadLevels) {
        for (int level = 1; level < unlocked(); ++level) UploadLevels(level, level);
    } else {
        UploadLevels(1, FirstUploadLevels);
    }
    SetBoosterdatatoServer();
    dataUpdated = false;
}

void UserUpdatedData::SetBoosterdatatoServer() {
    SocialController* social = SocialController::Instance;
    if (!social) return;
    auto& prefs = Prefs();
    std::vector<std::pair<std::string, int>> pairs;
    for (int kind : {4, 6, 0, 7, 3, 5, 2, 1}) {
        pairs.emplace_back("Boost_" + std::to_string(kind), prefs.GetInt(BoostKey(static_cast<BoostType>(kind))));
    }
    pairs.emplace_back("Lifes_", Read(prefs, ProfileKeys::Lifes));
    pairs.emplace_back("Gems_", Read(prefs, ProfileKeys::Gems));
    pairs.emplace_back("UserLevels_", Read(prefs, ProfileKeys::CurrentUnlockedLevel));
    social->SendUserOtherData("AdditionalData", InitScript::otherData);
    for (const auto& [key, value] : pairs) social->SendUserBoostData(key, std::to_string(value));
}

void UserUpdatedData::SendSplitData(int currentUpdatedLevels) {
    // Lets only the counts 100, 200 and so on up to 800 through; at any other count no block is
    // due.
    if (currentUpdatedLevels % SplitBlock != 0 || currentUpdatedLevels < SplitBlock || currentUpdatedLevels > LastSplit) return;
    SplitsNumbers(currentUpdatedLevels, Read(Prefs(), ProfileKeys::CurrentUnlockedLevel));
}

// The upload count serves as the last level sent. With 250 unlocked, a count of 100 sends 101 to
// 200, and a count of 200 sends 201 to 249, since 301 is past the end. If nothing is left, the
// range is empty and UploadLevels sends nothing.
void UserUpdatedData::SplitsNumbers(int levelNum, int maxLevel) {
    if (levelNum + SplitBlock + 1 <= maxLevel) {
        UploadLevels(levelNum + 1, levelNum + SplitBlock);
    } else {
        UploadLevels(levelNum + 1, maxLevel - 1);
    }
}

void UserUpdatedData::UploadLevels(int first, int last) {
    SocialController* social = SocialController::Instance;
    if (!social) return;
    auto& prefs = Prefs();
    for (int level = first; level <= last; ++level) {
        social->SendUserLevelData(level, prefs.GetInt(ProfileKeys::Score(level)), prefs.GetInt(ProfileKeys::LevelStars(level)));
    }
}

}  // namespace sugarloop
