#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

// Sends the log into memory for the life of the object, as lines "level: message".
class LogCapture {
public:
    LogCapture() : previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_pattern("%l: %v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(std::move(logger));
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const { return sink->last_formatted(); }

    // Whether one line of the level holds every part.
    bool Has(std::string_view level, const std::vector<std::string>& parts) const {
        for (const std::string& line : Lines()) {
            if (!line.starts_with(std::string(level) + ": ")) continue;
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    bool HasError(const std::vector<std::string>& parts) const { return Has("error", parts); }
    bool HasWarning(const std::vector<std::string>& parts) const { return Has("warning", parts); }
    // Whether any line at all holds the text.
    bool Mentions(std::string_view text) const {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace sugarloop
