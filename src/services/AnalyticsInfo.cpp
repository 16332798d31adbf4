#include "services/AnalyticsInfo.h"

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
}

void AnalyticsInfo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnalyticsInfo::changeScreen(std::string_view newScreenName) { GameAnalytics::TrackData(newScreenName); }

}  // namespace sugarloop
