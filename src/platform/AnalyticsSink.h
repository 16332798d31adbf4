#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnalyticsParameter.h"

namespace sugarloop {

// The analytics service: an availability check, user properties (text) and events with named
// parameters. Calls come from the game thread; answers are delivered from Poll.
class AnalyticsSink {
public:
    // The service's own names for the level events and their parameters.
    static constexpr std::string_view LevelStartEvent = "level_start";
    static constexpr std::string_view LevelEndEvent = "level_end";
    static constexpr std::string_view PostScoreEvent = "post_score";
    static constexpr std::string_view LevelNameParameter = "level_name";
    static constexpr std::string_view LevelParameter = "level";
    static constexpr std::string_view ScoreParameter = "score";

    virtual ~AnalyticsSink() = default;

    // Answers, at a later Poll, whether the service can run; `failure` says why not.
    virtual void CheckAvailability(std::function<void(bool available, std::string failure)> answer) = 0;
    // While disabled nothing is recorded. Enabled from the start.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void Poll() = 0;
};

}  // namespace sugarloop
