/*
 * Turns the command line into an AppOptions, or into a one-line error text at the first argument
 * that does not fit. Flags are handled first and take one argument; any other name must be in the
 * table of options with values, and then uses up the next argument too. Numbers go through
 * ParseNumber, which also enforces a lower bound.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <string_view>

#include "platform/NumberText.h"

namespace sugarloop {

namespace {
// Writes `value` only on success; text that does not parse or lies below `least` leaves it
// untouched.
template <typename T>
bool ParseNumber(std::string_view text, T& value, T least) {
    const auto number = NumberText::Parse<T>(text);
    if (!number || *number < least) return false;
    value = *number;
    return true;
}
bool ParseSeconds(std::string_view text, double& value) { return ParseNumber(text, value, 0.0); }

// A name listed here also needs a branch in Parse, or its value is consumed without effect.
constexpr std::string_view optionsWithValues[] = {"--data-dir", "--config",     "--level",      "--seed",
                                                  "--size",     "--screenshot", "--quit-after", "--script",
                                                  "--pieces"};
}  // namespace

std::variant<AppOptions, std::string> AppOptions::Parse(std::span<const char* const> args) {
    AppOptions o;
    // Starts at 1 because the first argument is the program's own name.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        if (name == "--version") {
            o.version = true;
            continue;
        }
        if (name == "--stats") {
            o.stats = true;
            continue;
        }
        if (name == "--verbose") {
            o.verbose = true;
            continue;
        }
        if (name == "--notes") {
            o.notes = true;
            continue;
        }
        if (std::find(std::begin(optionsWithValues), std::end(optionsWithValues), name) == std::end(optionsWithValues)) {
            return "unknown option " + std::string(name) + " (see --help)";
        }
        if (i + 1 >= args.size()) return std::string(name) + " needs a value (see --help)";
        // The next argument is taken whatever it looks like: "--config --stats" names a config
        // "--stats" and sets no flag.
        const std::string_view value = args[++i];
        const auto bad = [&](std::string_view expected) {
            return std::string(name) + " " + std::string(value) + ": expected " + std::string(expected);
        };
        if (name == "--data-dir") {
            o.dataDir = value;
        } else if (name == "--config") {
            o.config = value;
        } else if (name == "--level") {
            int level = 0;
            if (!ParseNumber(value, level, 1)) return bad("a level number from 1");
            o.level = level;
        } else if (name == "--seed") {
            uint32_t seed = 0;
            if (!ParseNumber(value, seed, 0u)) return bad("a whole number");
            o.seed = seed;
        } else if (name == "--size") {
            const size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseNumber(value.substr(0, x), w, 100) ||
                !ParseNumber(value.substr(x + 1), h, 100)) {
                return bad("WIDTHxHEIGHT, each at least 100");
            }
            o.width = w;
            o.height = h;
        } else if (name == "--screenshot") {
            // The first colon splits, so "2.5:a:b.png" means 2.5 seconds and the file "a:b.png";
            // "2.5:" is refused for its empty file name.
            const size_t colon = value.find(':');
            double at = 0;
            if (colon == std::string_view::npos || !ParseSeconds(value.substr(0, colon), at) || colon + 1 == value.size()) {
                return bad("SECONDS:FILE.png");
            }
            // Repeats add up here, while for the other options with values the last one wins.
            o.screenshots.push_back({at, std::filesystem::path(std::string(value.substr(colon + 1)))});
        } else if (name == "--quit-after") {
            double at = 0;
            if (!ParseSeconds(value, at)) return bad("a number of seconds");
            o.quitAfter = at;
        } else if (name == "--script") {
            o.script = value;
        } else if (name == "--pieces") {
            o.pieces = value;
        }
    }
    // Checked after the loop, so the two options may come in either order.
    if (o.pieces && !o.level) return "--pieces needs --level: it lays out the board of that level";
    return o;
}

}  // namespace sugarloop
