/*
 * Sends game events to the analytics service and starts the fetch of the remote settings. Start
 * asks the service whether it can run, and the answer arrives in Checked, which opens the static
 * event calls by setting both app and isChecked. Update polls both clients each frame. The event
 * calls share one pattern: leave if sending is not open, turn the level text into a number where
 * there is one, then log.
 */
#include "services/GameAnalytics.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/AnalyticsSink.h"
#include "platform/PlayerPrefs.h"
#include "platform/RemoteConfigClient.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "services/RemoteConfigData.h"

namespace sugarloop {

WorldLocal<bool> GameAnalytics::isChecked = false;
WorldLocal<AnalyticsSink*> GameAnalytics::app = nullptr;
WorldLocal<PlayerPrefs*> GameAnalytics::prefs = nullptr;

namespace {

// The whole text must be a number: "12" gives 12, while "12a", " 12" and an empty text are logged
// and give nothing, so the caller drops its event.
std::optional<std::int64_t> LevelNumber(std::string_view levelNum) {
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(levelNum.data(), levelNum.data() + levelNum.size(), number);
    if (error != std::errc() || end != levelNum.data() + levelNum.size()) {
        spdlog::error("analytics: level \"{}\" is not a number; event not sent", levelNum);
        return std::nullopt;
    }
    return number;
}

// The level goes out twice, as a name and as a number: "7" becomes "Level - 7" and 7.
std::vector<AnalyticsParameter> LevelParameters(std::string_view levelNum, std::int64_t level) {
    return {{std::string(AnalyticsSink::LevelNameParameter), "Level - " + std::string(levelNum)},
            {std::string(AnalyticsSink::LevelParameter), level}};
}

}  // namespace

GameAnalytics::GameAnalytics(AnalyticsSink& analytics, RemoteConfigClient& remoteConfig)
    : analytics(analytics), remoteConfig(remoteConfig) {}

void GameAnalytics::Start() {
    // Set before the check is started, because Checked reads the unlocked level through it.
    prefs = &world().Prefs();
    analytics.CheckAvailability([this](bool available, std::string failure) { Checked(available, failure); });
}

void GameAnalytics::Checked(bool available, const std::string& failure) {
    if (!available) spdlog::error("analytics: the service cannot run ({}); no events will be sent", failure);
    if (available) app = &analytics;
    // Fetched even when analytics is unavailable, since the advertisement settings do not depend
    // on it.
    RemoteConfigData::FetchRemoteSettings(remoteConfig);
    analytics.SetCollectionEnabled(true);
    // Takes the client directly, as app stays null when the check failed.
    SetCurrentLevel(analytics);
    if (available) isChecked = true;
}

void GameAnalytics::Update() {
    analytics.Poll();
    remoteConfig.Poll();
}

void GameAnalytics::OnDestroy() {
    // The clients go with this component; later event calls must not reach them.
    if (app == &analytics) app = nullptr;
    if (prefs == &world().Prefs()) prefs = nullptr;
}

void GameAnalytics::SetCurrentLevel(AnalyticsSink& sink) {
    // Without preferences the level is reported as 0.
    int level = prefs != nullptr ? prefs->GetInt(ProfileKeys::CurrentUnlockedLevel.name) : 0;
    sink.SetUserProperty("Current_Level", std::to_string(level));
}

void GameAnalytics::TrackData(std::string_view menu) {
    if (!Sending()) return;
    app->LogEvent("Open_Screen", {{"Screen_Name", std::string(menu)}});
}

void GameAnalytics::LevelStart(std::string_view levelNum) {
    if (!Sending()) return;
    auto level = LevelNumber(levelNum);
    if (!level) return;
    app->LogEvent(AnalyticsSink::LevelStartEvent, LevelParameters(levelNum, *level));
    SetCurrentLevel(*app);
}

// One level end makes two events: the level's end with name, number and score, and a posted score
// with number and score.
void GameAnalytics::LevelEnd(std::string_view levelNum, std::int64_t Scorevalue) {
    if (!Sending()) return;
    auto level = LevelNumber(levelNum);
    if (!level) return;
    auto parameters = LevelParameters(levelNum, *level);
    parameters.push_back({std::string(AnalyticsSink::ScoreParameter), Scorevalue});
    app->LogEvent(AnalyticsSink::LevelEndEvent, std::move(parameters));
    app->LogEvent(AnalyticsSink::PostScoreEvent, {{std::string(AnalyticsSink::LevelParameter), *level},
                                                  {std::string(AnalyticsSink::ScoreParameter), Scorevalue}});
}

void GameAnalytics::LevelEndFail(std::string_view levelNum) {
    if (!Sending()) return;
    auto level = LevelNumber(levelNum);
    if (!level) return;
    app->LogEvent("level_failed", LevelParameters(levelNum, *level));
}

void GameAnalytics::AdFrequency(int value) {
    if (!Sending()) return;
    app->SetUserProperty("Ad_Frequency", std::to_string(value));
}

}  // namespace sugarloop
