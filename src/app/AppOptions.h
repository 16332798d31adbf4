#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace sugarloop {

// What the desktop game was asked to do from its command line.
struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;
    // Unset: the game opens on the map.
    std::optional<int> level;
    // Unset: a new board every run.
    std::optional<uint32_t> seed;
    std::optional<int> width;
    std::optional<int> height;
    struct Screenshot {
        double atSeconds = 0;
        std::filesystem::path file;
    };
    // Saved when the game clock reaches each time; a run with screenshots steps in even frames.
    std::vector<Screenshot> screenshots;
    std::optional<double> quitAfter;
    std::optional<std::filesystem::path> script;
    bool stats = false;
    bool help = false;

    static constexpr std::string_view Usage =
        "usage: sugarloop [options]\n"
        "  --data-dir DIR      where the saved progress lives (default $XDG_DATA_HOME/sugarloop)\n"
        "  --config FILE       settings file (default $XDG_CONFIG_HOME/sugarloop/settings.json)\n"
        "  --level N           opens level N at once instead of the map\n"
        "  --seed N            fixes the random board, for repeatable runs\n"
        "  --size WxH          window size in pixels (default 540x960)\n"
        "  --screenshot S:FILE saves what is on screen as PNG after S seconds (repeatable)\n"
        "  --quit-after S      ends the run after S seconds (default: after the last screenshot)\n"
        "  --script FILE       timed input: lines of 'SECONDS press|move|release X Y', 'SECONDS back'\n"
        "                      or 'SECONDS yes|no' (the answer to the next question)\n"
        "  --stats             prints start-up time, frame times (p50, p99) and peak memory at exit\n"
        "  --help              this text\n";

    // The options, or a message that names the argument at fault.
    static std::variant<AppOptions, std::string> Parse(std::span<const char* const> args);
};

}  // namespace sugarloop
