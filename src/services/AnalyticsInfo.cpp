/*
 * Forwards the level's screen changes, failures and endings to GameAnalytics for as long as this
 * component lives.
 */
#include "services/AnalyticsInfo.h"

#include <string>

#include "level/LevelEvents.h"
#include "platform/World.h"
#include "services/GameAnalytics.h"

namespace sugarloop {

WorldLocal<AnalyticsInfo*> AnalyticsInfo::instance = nullptr;

void AnalyticsInfo::Awake() {
    if (instance != nullptr && instance != this) {
        world().Destroy(gameObject());
        // Leaving before the subscriptions keeps a duplicate from reporting each event twice.
        return;
    }
    instance = this;
    LevelEvents& level = world().Events<LevelEvents>();
    screenToken = level.screenChanged.Add([this](std::string_view screen) { changeScreen(screen); });
    // GameAnalytics takes level numbers as decimal text, hence the conversion.
    failedToken = level.levelFailed.Add([](int number) { GameAnalytics::LevelEndFail(std::to_string(number)); });
    endedToken = level.levelEnded.Add([](int number, int best) { GameAnalytics::LevelEnd(std::to_string(number), best); });
}

void AnalyticsInfo::OnDestroy() {
    LevelEvents& level = world().Events<LevelEvents>();
    level.screenChanged.Remove(screenToken);
    level.levelFailed.Remove(failedToken);
    level.levelEnded.Remove(endedToken);
    // A duplicate being destroyed must not clear the pointer to the one that stays.
    if (instance == this) instance = nullptr;
}

void AnalyticsInfo::changeScreen(std::string_view newScreenName) { GameAnalytics::TrackData(newScreenName); }

}  // namespace sugarloop
