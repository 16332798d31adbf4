/*
 * Appends analytics records to a log file, one JSON object per line. Events and user properties
 * both go through Record, which opens the file when needed, writes and flushes the line, moves a
 * full log aside and hands the record to `forward`. An availability check is only noted when asked
 * for; the next Poll answers it by trying to open the same file.
 */
#include "platform/local/JsonLinesAnalytics.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {

std::string Iso8601(std::chrono::system_clock::time_point t) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // Rounds down for times before 1970, where division rounds towards zero: -1 ms gives second -1
    // and 999 ms, hence 1969-12-31T23:59:59.999Z.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    int millis = static_cast<int>(((ms % 1000) + 1000) % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
    return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataDirectory, WallClock now, std::uintmax_t maxFileBytes)
    : path(dataDirectory / "analytics.jsonl"), maxFileBytes(maxFileBytes), now(std::move(now)) {}

bool JsonLinesAnalytics::Open(std::string& failure) {
    if (out.is_open()) return true;
    std::error_code ec;
    // An error here is not looked at, because opening the file then fails and gives the reason.
    std::filesystem::create_directories(path.parent_path(), ec);
    out.open(path, std::ios::app);
    if (!out.is_open()) {
        failure = "cannot open " + path.string() + " for writing";
        return false;
    }
    return true;
}

// Runs after a write, so a log may pass the limit by part of its last line: at a limit of 1000
// bytes, 990 plus a line of 50 makes 1040, and then the file is moved.
void JsonLinesAnalytics::RotateWhenFull() {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure || size < maxFileBytes) return;
    // Closed before the rename, or later records would follow the moved file. The next Record
    // opens a new log, or the same one again if the rename failed.
    out.close();
    const auto old = [this](int n) { return std::filesystem::path(path.string() + "." + std::to_string(n)); };
    std::filesystem::remove(old(keptOldLogs), failure);
    // Goes from the highest number down so that each target is free: with three kept logs, .3 is
    // removed, .2 becomes .3 and .1 becomes .2. Counting up would overwrite .2 before it had
    // moved.
    for (int n = keptOldLogs - 1; n >= 1; --n) {
        if (std::filesystem::exists(old(n), failure)) std::filesystem::rename(old(n), old(n + 1), failure);
    }
    std::filesystem::rename(path, old(1), failure);
    if (failure) spdlog::error("analytics: {} could not be moved aside: {}", path.string(), failure.message());
}

void JsonLinesAnalytics::CheckAvailability(std::function<void(bool available, std::string failure)> answer) {
    // There is one slot, so a second check before the next Poll replaces the first.
    pendingCheck = std::move(answer);
}

void JsonLinesAnalytics::Poll() {
    if (!pendingCheck) return;
    // Emptied before the answer is called, so the answer may itself ask for a new check, which the
    // next Poll then handles.
    auto answer = std::exchange(pendingCheck, nullptr);
    std::string failure;
    bool available = Open(failure);
    answer(available, std::move(failure));
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Record("user_property", name, {{"value", std::string(value)}});
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    Record("event", name, parameters);
}

void JsonLinesAnalytics::Record(std::string_view kind, std::string_view name,
                                const std::vector<AnalyticsParameter>& parameters) {
    // While collection is off, a record is dropped altogether: neither written nor forwarded.
    if (!collecting) return;
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsParameter& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            list.push_back({{"name", p.name}, {"type", "text"}, {"value", *text}});
        } else {
            list.push_back({{"name", p.name}, {"type", "integer"}, {"value", std::get<std::int64_t>(p.value)}});
        }
    }
    // Text that is not valid UTF-8 does not throw when this is written: the `replace` handler puts
    // U+FFFD for the bad bytes.
    nlohmann::json record = {{"time", Iso8601(now())}, {"kind", kind}, {"name", name}, {"parameters", std::move(list)}};
    std::string failure;
    if (Open(failure)) {
        // Text from outside (screen names) cannot break a line: dump escapes control characters.
        out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushed for each record, so that a crash loses little and RotateWhenFull sees the file's
        // true size.
        out.flush();
        if (!out) spdlog::error("analytics: writing {} failed", path.string());
        RotateWhenFull();
    } else {
        spdlog::error("analytics: {}", failure);
    }
    // Reached even when the file could not be opened or written, so forwarding does not depend on
    // the disk.
    if (forward) forward(record);
}

}  // namespace sugarloop
