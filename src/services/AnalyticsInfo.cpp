#include "services/AnalyticsInfo.h"

#include "level/LevelEvents.h"
#include "platform/World.h"
#include "services/GameAnalytics.h"

namespace sugarloop {

WorldLocal<AnalyticsInfo*> AnalyticsInfo::instance = nullptr;

void AnalyticsInfo::Awake() {
    if (instance != nullptr && instance != this) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    screenToken = world().Events<LevelEvents>().screenChanged.Add([this](std::string_view screen) { changeScreen(screen); });
}

void AnalyticsInfo::OnDestroy() {
    world().Events<LevelEvents>().screenChanged.Remove(screenToken);
    if (instance == this) instance = nullptr;
}

void AnalyticsInfo::changeScreen(std::string_view newScreenName) { GameAnalytics::TrackData(newScreenName); }

}  // namespace sugarloop
