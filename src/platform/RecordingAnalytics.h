#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace sugarloop {

// Analytics for tests: remembers what was recorded; the availability check waits for the test.
class RecordingAnalytics final : public AnalyticsSink {
public:
    struct Entry {
        // Empty parameters and the value in `property` for a user property.
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        std::optional<std::string> property;

        bool operator==(const Entry&) const = default;
    };

    void CheckAvailability(std::function<void(bool available, std::string failure)> answer) override;
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void Poll() override;

    // The answer to the open check, delivered at the next Poll.
    void AnswerCheck(bool available, std::string failure = {});
    bool CheckAsked() const { return static_cast<bool>(pendingCheck) || answered; }
    bool Collecting() const { return collecting; }

    const std::vector<Entry>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    std::function<void(bool, std::string)> pendingCheck;
    std::optional<std::pair<bool, std::string>> checkAnswer;
    bool answered = false;
    bool collecting = true;
};

}  // namespace sugarloop
