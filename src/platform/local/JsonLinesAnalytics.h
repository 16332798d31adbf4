#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/AnalyticsSink.h"

namespace sugarloop {

// Analytics as a log: every event and user property becomes one JSON line in analytics.jsonl,
//   {"time":"2026-01-02T03:04:05.678Z","kind":"event","name":"Open_Screen",
//    "parameters":[{"name":"Screen_Name","type":"text","value":"Main Menu"}]}
// (a user property has kind "user_property" and one text parameter "value"). Each record is
// also handed to `forward`, when set, for posting elsewhere.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    explicit JsonLinesAnalytics(const std::filesystem::path& dataDirectory, WallClock now = std::chrono::system_clock::now);

    // Available when the file can be opened for appending; the folder is made when missing.
    void CheckAvailability(std::function<void(bool available, std::string failure)> answer) override;
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void Poll() override;

    std::function<void(const nlohmann::json&)> forward;

    const std::filesystem::path& Path() const { return path; }

private:
    void Record(std::string_view kind, std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    bool Open(std::string& failure);

    std::filesystem::path path;
    WallClock now;
    std::ofstream out;
    std::function<void(bool, std::string)> pendingCheck;
    bool collecting = true;
};

}  // namespace sugarloop
