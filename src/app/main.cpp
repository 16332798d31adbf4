/*
 * Turns the command line into one run of the game and an exit code. Help and version end the run
 * before levels are looked up or the game is built. A requested level is checked against the
 * numbered level texts, and only then is logging set up and the game run. Exit code 2 stands for a
 * refused command line, 1 for an exception from the game.
 */
#include <algorithm>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <spdlog/spdlog.h>

#include "Version.h"
#include "app/AppOptions.h"
#include "app/DesktopGame.h"
#include "platform/Logging.h"
#include "platform/Resources.h"

namespace {
// "1 to 58, 60": the numbers in runs, for a message.
std::string Runs(const std::vector<int>& numbers) {
    std::string text;
    for (size_t first = 0; first < numbers.size();) {
        size_t last = first;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[first]);
        // A run of two is written as a pair: 4, 5, 7, 8, 9 gives "4, 5, 7 to 9".
        if (last > first) text += (last == first + 1 ? ", " : " to ") + std::to_string(numbers[last]);
        first = last + 1;
    }
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    auto parsed = sugarloop::AppOptions::Parse(std::span<const char* const>(argv, static_cast<size_t>(argc)));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "sugarloop: %s\n", error->c_str());
        return 2;
    }
    auto& options = std::get<sugarloop::AppOptions>(parsed);
    if (options.help) {
        std::fputs(sugarloop::AppOptions::Usage.data(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("sugarloop %.*s\n", static_cast<int>(sugarloop::Version.size()), sugarloop::Version.data());
        return 0;
    }
    if (options.level) {
        const std::vector<int> levels = sugarloop::Resources().NumberedTexts("Levels");
        // The binary search relies on the numbers being in ascending order.
        if (!std::binary_search(levels.begin(), levels.end(), *options.level)) {
            std::fprintf(stderr, "sugarloop: --level %d: there is no such level; the levels are %s\n", *options.level,
                         levels.empty() ? "missing" : Runs(levels).c_str());
            return 2;
        }
    }
    sugarloop::Logging::ToStandardError(options.verbose ? spdlog::level::info : spdlog::level::warn);
    try {
        // The options are moved from here on. Exceptions from building the game and from running
        // it both end in the handler below.
        return sugarloop::DesktopGame(std::move(options)).Run();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
}
