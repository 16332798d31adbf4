#pragma once

#include <chrono>
#include <cstdint>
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
// also handed to `forward`, when set, for posting elsewhere. Past `maxFileBytes` the log is
// rotated: analytics.jsonl becomes analytics.jsonl.1, the older ones move up to .3, and what
// was .3 goes.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr std::uintmax_t defaultMaxFileBytes = 1 << 20;
    static constexpr int keptOldLogs = 3;

    explicit JsonLinesAnalytics(const std::filesystem::path& dataDirectory, WallClock now = std::chrono::system_clock::now,
                                std::uintmax_t maxFileBytes = defaultMaxFileBytes);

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
    // Moves a full log aside; the next record opens a fresh one.
    void RotateWhenFull();

    std::filesystem::path path;
    std::uintmax_t maxFileBytes;
    WallClock now;
    std::ofstream out;
    std::function<void(bool, std::string)> pendingCheck;
    bool collecting = true;
};

}  // namespace sugarloop
