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
    // With each screenshot, FILE.txt beside FILE.png says what it shows (see ScreenNotes).
    bool notes = false;
    // A layout of the pieces in board notation, put on the board of --level when play starts.
    std::optional<std::filesystem::path> pieces;
    bool stats = false;
    // Information lines in the log as well as warnings and errors.
    bool verbose = false;
    bool help = false;
    bool version = false;

    static constexpr std::string_view Usage =
        "usage: sugarloop [options]\n"
        "  --data-dir DIR      where the saved progress lives (default $XDG_DATA_HOME/sugarloop)\n"
        "  --config FILE       settings file (default $XDG_CONFIG_HOME/sugarloop/settings.json)\n"
        "  --level N           opens level N at once instead of the map\n"
        "  --seed N            fixes the random board, for repeatable runs\n"
        "  --size WxH          window size in pixels (default 540x960)\n"
        "  --screenshot S:FILE saves what is on screen as PNG after S seconds (repeatable)\n"
        "  --quit-after S      ends the run after S seconds (default: after the last screenshot)\n"
        "  --script FILE       timed input, one event a line, '#' starts a comment:\n"
        "                        SECONDS press|move|release X Y   the pointer at X Y\n"
        "                        SECONDS back                     the back key\n"
        "                        SECONDS hint                     drags the move the game would hint\n"
        "                        SECONDS yes|no                   the answer to the next question\n"
        "                      SECONDS count from the start; X Y are pixels of the game's canvas\n"
        "                      (0 0 top left): 720x1280 in portrait; 1280 high and as much wider\n"
        "                      as a landscape window (2276x1280 at 1280x720)\n"
        "  --notes             with each screenshot FILE.png, FILE.txt: the texts on screen, the\n"
        "                      pictures scaling in or out and the sounds played so far\n"
        "  --pieces FILE       lays out the pieces of the --level board from FILE (board notation,\n"
        "                      see docs/board-notation.md) when play starts\n"
        "  --stats             prints start-up time, frame times (p50, p99) and peak memory at exit\n"
        "  --verbose           logs information lines too, not only warnings and errors\n"
        "  --version           the game's version\n"
        "  --help              this text\n";

    // The options, or a message that names the argument at fault.
    static std::variant<AppOptions, std::string> Parse(std::span<const char* const> args);
};

}  // namespace sugarloop
