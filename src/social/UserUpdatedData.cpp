#include "social/UserUpdatedData.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "level/BoostType.h"
#include "platform/CalendarClock.h"
#include "platform/CloudJson.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/BoostKey.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "ui/LevelsMap.h"

namespace sugarloop {

namespace {

// The last whole number a key's text holds after `prefix` ("Boost_4" → 4).
std::optional<int> Suffix(const std::string& key, std::string_view prefix) {
    return CloudValue(key.substr(key.find(prefix) + prefix.size())).AsInt();
}

// A cloud date, or the text of a date in the game's own or the cloud's form.
std::optional<CalendarClock::TimePoint> MomentOf(const CloudValue& value) {
    using namespace std::chrono;
    if (const CloudDate* date = value.Date()) return floor<seconds>(date->at);
    const std::string text = value.AsText();
    if (auto local = CalendarClock::ParseLocalText(text)) return local;
    if (auto cloud = CloudJson::ParseDate(text)) return floor<seconds>(cloud->at);
    return std::nullopt;
}

}  // namespace

UserUpdatedData* UserUpdatedData::Instance = nullptr;

UserUpdatedData::~UserUpdatedData() {
    if (Instance == this) Instance = nullptr;
}

void UserUpdatedData::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UserUpdatedData::Start() {
    PlayerPrefs& prefs = world().Prefs();
    if (!prefs.HasKey(ProfileKeys::OnfirstLogin.name)) Write(prefs, ProfileKeys::OnfirstLogin, 0);
}

void UserUpdatedData::GetBoosterdataFromServer(const std::vector<std::pair<std::string, std::string>>& boosterData,
                                               const CloudMap& otherDataVale) {
    PlayerPrefs& prefs = world().Prefs();
    if (Read(prefs, ProfileKeys::OnfirstLogin) == 0) {
        for (const auto& [key, text] : boosterData) {
            const std::optional<int> value = CloudValue(text).AsInt();
            if (!value) {
                if (!text.empty()) spdlog::warn("cloud: \"{}\" is not a whole number; the local value stays", key);
                continue;
            }
            if (key.find("Boost_") != std::string::npos) {
                const std::optional<int> kind = Suffix(key, "Boost_");
                if (kind && *kind >= 0 && *kind < static_cast<int>(BoostType::None)) {
                    prefs.SetInt(BoostKey(static_cast<BoostType>(*kind)), *value);
                }
            } else if (key.find("Lifes_") != std::string::npos) {
                if (*value > Read(prefs, ProfileKeys::Lifes)) Write(prefs, ProfileKeys::Lifes, *value);
                InitScript::Lifes = Read(prefs, ProfileKeys::Lifes);
            } else if (key.find("Gems_") != std::string::npos) {
                Write(prefs, ProfileKeys::Gems, *value);
                InitScript::Gems = *value;
            }
        }
        if (auto next = otherDataVale.find("NextLifeTime"); next != otherDataVale.end()) MergeNextLifeTime(next->second);
    }
    prefs.Save();
}

void UserUpdatedData::MergeNextLifeTime(const CloudValue& value) {
    const std::optional<CalendarClock::TimePoint> full = MomentOf(value);
    if (!full || !InitScript::Instance) {
        spdlog::warn("cloud: \"NextLifeTime\" is not a date-time; the local lives stay");
        return;
    }
    const CalendarClock& calendar = InitScript::Instance->Calendar();
    InitScript::otherData["NextLifeTime"] = calendar.LocalText(*full);
    const auto s = static_cast<float>((*full - calendar.Now()).count());
    constexpr float period = InitScript::CloudSecondsPerLife;
    int lifes = InitScript::FullLifes;
    float timer = 0;
    if (s > 0) {
        timer = std::fmod(s, period);
        lifes = static_cast<int>((InitScript::FullLifes * period - s) / period);
        if (lifes > InitScript::FullLifes || lifes < 0) lifes = 0;
        if (lifes != InitScript::FullLifes && timer == 0) timer = period;
    }
    PlayerPrefs& prefs = world().Prefs();
    Write(prefs, ProfileKeys::Lifes, lifes);
    Write(prefs, ProfileKeys::RestLifeTimer, timer);
    InitScript::Lifes = lifes;
    InitScript::RestLifeTimer = timer;
}

void UserUpdatedData::GetLeveldataFromServer(const std::map<int, int>& Levelstars, const std::map<int, int>& Levelscores) {
    PlayerPrefs& prefs = world().Prefs();
    for (const auto& [level, stars] : Levelstars) prefs.SetInt(ProfileKeys::LevelStars(level), stars);
    for (const auto& [level, score] : Levelscores) prefs.SetInt(ProfileKeys::Score(level), score);
    prefs.Save();
    if (LevelsMap::Instance) LevelsMap::Instance->Reload();
}

void UserUpdatedData::UploadLevels(int first, int last) {
    SocialController* social = SocialController::Instance;
    if (!social) return;
    const PlayerPrefs& prefs = world().Prefs();
    for (int level = first; level <= last; ++level) {
        social->SendUserLevelData(level, prefs.GetInt(ProfileKeys::Score(level)), prefs.GetInt(ProfileKeys::LevelStars(level)));
    }
}

void UserUpdatedData::UpdateDataOnFbLogin() {
    if (dataUpdated) return;
    dataUpdated = true;
    const int unlocked = Read(world().Prefs(), ProfileKeys::CurrentUnlockedLevel);
    UploadLevels(1, unlocked < 100 ? unlocked - 1 : 100);
    SetBoosterdatatoServer();
    dataUpdated = false;
}

void UserUpdatedData::SetBoosterdatatoServer() {
    SocialController* social = SocialController::Instance;
    if (!social) return;
    const PlayerPrefs& prefs = world().Prefs();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int kind : {4, 6, 0, 7, 3, 5, 2, 1}) {
        pairs.emplace_back("Boost_" + std::to_string(kind), std::to_string(prefs.GetInt(BoostKey(static_cast<BoostType>(kind)))));
    }
    pairs.emplace_back("Lifes_", std::to_string(Read(prefs, ProfileKeys::Lifes)));
    pairs.emplace_back("Gems_", std::to_string(Read(prefs, ProfileKeys::Gems)));
    pairs.emplace_back("UserLevels_", std::to_string(Read(prefs, ProfileKeys::CurrentUnlockedLevel)));
    social->SendUserOtherData("AdditionalData", InitScript::otherData);
    for (const auto& [key, value] : pairs) social->SendUserBoostData(key, value);
}

void UserUpdatedData::SendSplitData(int currentUpdatedLevels) {
    if (currentUpdatedLevels % 100 != 0 || currentUpdatedLevels < 100 || currentUpdatedLevels > 800) return;
    SplitsNumbers(currentUpdatedLevels, Read(world().Prefs(), ProfileKeys::CurrentUnlockedLevel));
}

void UserUpdatedData::SplitsNumbers(int levelNum, int maxLevel) {
    UploadLevels(levelNum + 1, levelNum + 101 <= maxLevel ? levelNum + 100 : maxLevel - 1);
}

}  // namespace sugarloop
