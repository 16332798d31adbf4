// sugarloop-sim: plays levels headlessly with the move search as the player, many times, and
// reports how they went: the level designer's balance sheet.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "level/LevelDefinition.h"
#include "level/LevelPlayability.h"
#include "scene/LevelSimulation.h"
#include "level/LevelTextReader.h"
#include "platform/Logging.h"
#include "../common/LevelOrder.h"
#include "../common/NumberOption.h"
#include "../common/ParallelRuns.h"
#include "../common/SwipeNames.h"
#include "../common/ToolMain.h"

namespace {

using sugarloop::tools::NumberOption;
using sugarloop::tools::ReadFile;

using sugarloop::LevelSimulation;
using sugarloop::SimResult;
using sugarloop::SimSwipe;
using sugarloop::SwipeDirection;

constexpr std::string_view usage =
    "usage: sugarloop-sim LEVELFILE... [--runs N] [--seed S] [--jobs J] [--json] [--record FILE]\n"
    "       sugarloop-sim --replay FILE [--json]\n"
    "       sugarloop-sim --help | --version\n"
    "\n"
    "Plays each level N times (default 100) with seeds S, S+1, ... (default 1) and prints per level\n"
    "the win rate, mean moves used, mean score, the stars given and the mean game seconds per run.\n"
    "Levels are played and listed in level order (2.txt before 10.txt); a file the game cannot\n"
    "read stops the run before any play, with its line and fault.\n"
    "--jobs J plays J runs at a time on threads of this process (default: every core); the output\n"
    "is the same for any J.\n"
    "--record FILE writes the first run of the first level in that order as a replay: its level,\n"
    "seed and moves.\n"
    "--replay FILE plays such a recording back move for move and prints the final state.\n";

// An unknown name throws a runtime_error, so it ends as a failed run with exit status 1 and not as
// a bad command line.
SwipeDirection ParseDirection(const std::string& name) {
    if (const auto direction = sugarloop::tools::SwipeFromName(name)) return *direction;
    throw std::runtime_error("a replay move has direction '" + name + "'; use left, right, up or down");
}

// A level that cannot be played is refused before any run: it would only regenerate its board.
void RefuseUnplayable(const std::string& file, const std::string& text) {
    const auto fault = sugarloop::LevelPlayability::FaultOf(text);
    if (!fault) return;
    // Gives "FILE:LINE: FAULT", or "FILE: FAULT" when the fault belongs to no single line.
    throw std::runtime_error(file + (fault->line ? ":" + std::to_string(*fault->line) : std::string()) + ": " + fault->text);
}

// The text of a level file the game can read and play; else an error naming the file, line and fault.
std::string ReadLevel(const std::string& file) {
    // The parsed definition serves only to find faults and is dropped. Callers get the text,
    // because LevelSimulation::Play takes the text itself.
    std::string text = ReadFile(file);
    sugarloop::LevelDefinition level;
    const auto read = sugarloop::LevelTextReader::ProcessGameDataFromString(text, level);
    if (!read.loaded) throw std::runtime_error(file + ":" + std::to_string(read.stoppedAtLine.value_or(0)) + ": " + read.fault);
    RefuseUnplayable(file, text);
    return text;
}

// Used for a single replay; the table over many runs is built in Run. The state goes out as the
// number of its enum value.
nlohmann::json ResultJson(const SimResult& result) {
    return {{"finished", result.finished}, {"won", result.won},     {"state", static_cast<int>(result.finalState)},
            {"score", result.score},       {"stars", result.stars}, {"movesUsed", result.movesUsed},
            {"seconds", result.seconds}};
}

int Replay(const std::string& file, bool json) {
    nlohmann::json recording;
    try {
        // Only JSON errors are reworded here. An unreadable file throws a runtime_error from
        // ReadFile, which passes through with its own message.
        recording = nlohmann::json::parse(ReadFile(file));
    } catch (const nlohmann::json::exception& fault) {
        throw std::runtime_error(file + " is not a replay: " + fault.what());
    }
    // contains is false for anything but an object, so a file holding just an array or a number is
    // refused here too.
    if (!recording.contains("level") || !recording.contains("seed") || !recording.contains("moves")) {
        throw std::runtime_error(file + " is not a replay: it needs level, seed and moves");
    }
    std::vector<SimSwipe> moves;
    for (const auto& move : recording.at("moves")) {
        // A move is an array of column, row and direction, such as [3, 5, "left"]. One of another
        // shape throws from the JSON library and ends the replay before any play.
        moves.push_back({move.at(0).get<int>(), move.at(1).get<int>(), ParseDirection(move.at(2).get<std::string>())});
    }
    const std::string level = recording.at("level").get<std::string>();
    // The recording holds the level's path, not its text: a relative path is resolved from the
    // current directory, and a level edited since then is played as it is now. Passing the moves
    // makes Play follow them; Run leaves that argument out.
    const auto result = LevelSimulation::Play(ReadLevel(level), recording.at("seed").get<uint32_t>(), &moves);
    if (!result) throw std::runtime_error(level + " cannot be read; check it with sugarloop-levels check");
    if (json) {
        nlohmann::json out = ResultJson(*result);
        out["board"] = result->board;
        std::cout << out.dump(2) << "\n";
    } else {
        std::cout << "state " << static_cast<int>(result->finalState) << (result->won ? " (won)" : "") << "\nscore " << result->score
                  << "\nstars " << result->stars << "\nmoves used " << result->movesUsed << "\n"
                  << result->board;
    }
    return 0;
}

struct Options {
    std::vector<std::string> levels;
    int runs = 100;
    uint32_t seed = 1;
    // hardware_concurrency may return 0 when the number is not known, so at least one job is
    // forced.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool json = false;
    std::optional<std::string> record;
    std::optional<std::string> replay;
};

Options ParseOptions(std::span<char*> args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not see it again: in
        // "--runs 50 --json" the loop goes from --runs straight to --json. The value is taken even
        // when it starts with dashes.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--runs") {
            // The 1 makes the number type int, so the upper bound is the largest int.
            options.runs = NumberOption("--runs", value(), 1);
        } else if (arg == "--seed") {
            options.seed = NumberOption<uint32_t>("--seed", value());
        } else if (arg == "--jobs") {
            options.jobs = NumberOption<unsigned>("--jobs", value(), 1, 1024);
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--record") {
            options.record = value();
        } else if (arg == "--replay") {
            options.replay = value();
        } else if (arg.rfind("--", 0) == 0) {
            // Only two leading dashes mark an option; anything else, "-x" included, is taken as a
            // level file.
            throw std::invalid_argument("unknown option '" + arg + "'");
        } else {
            options.levels.push_back(arg);
        }
    }
    if (!options.replay && options.levels.empty()) throw std::invalid_argument("no level file given");
    // LevelOrder compares file names without their folders, so a/2.txt and b/2.txt tie and the
    // stable sort keeps them as typed. The level sorted first is the one --record keeps.
    std::stable_sort(options.levels.begin(), options.levels.end(), sugarloop::tools::LevelOrder);
    return options;
}

// Opened before any play, so that a replay that cannot be kept fails at once.
std::ofstream OpenRecording(const std::string& file) {
    // Opening empties a file that already exists, even if a later step fails.
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write the replay to " + file + ": " + std::strerror(errno));
    return out;
}

int Run(const Options& options) {
    if (options.replay) return Replay(*options.replay, options.json);
    std::vector<std::string> texts;
    // Every level is read and checked before the recording is opened, so a faulty level leaves an
    // earlier recording as it was.
    for (const std::string& file : options.levels) texts.push_back(ReadLevel(file));
    std::optional<std::ofstream> recording;
    if (options.record) recording = OpenRecording(*options.record);
    // Every run is played first, on the threads, into its own place; the sums below then read
    // them in the one order, so the output does not depend on how many threads played.
    const size_t runs = static_cast<size_t>(options.runs);
    // One slot per run, level by level: run r of level k is at k * runs + r. An empty slot means
    // that Play gave no result.
    std::vector<std::optional<SimResult>> results(options.levels.size() * runs);
    sugarloop::tools::ParallelRuns(results.size(), options.jobs, [&](size_t i) {
        // With 100 runs, i = 205 is the third level (index 2) with seed S + 5. Each call writes
        // only its own slot and the vector is never resized, so no lock is needed; ParallelRuns
        // joins its threads before it returns.
        results[i] = LevelSimulation::Play(texts[i / runs], options.seed + static_cast<uint32_t>(i % runs));
    });
    nlohmann::json table = nlohmann::json::array();
    int failures = 0;
    for (size_t level = 0; level < options.levels.size(); ++level) {
        const std::string& file = options.levels[level];
        int wins = 0, finished = 0;
        double moves = 0, score = 0, seconds = 0;
        std::array<int, 4> stars{};
        nlohmann::json wonSeeds = nlohmann::json::array();
        for (size_t run = 0; run < runs; ++run) {
            const std::optional<SimResult>& result = results[level * runs + run];
            // Thrown before the table is printed, so stdout stays empty on this failure.
            if (!result) throw std::runtime_error(file + " cannot be read; check it with sugarloop-levels check");
            if (recording && run == 0 && level == 0) {
                nlohmann::json moveList = nlohmann::json::array();
                for (const SimSwipe& s : result->swipes) moveList.push_back({s.col, s.row, sugarloop::tools::SwipeName(s.direction)});
                *recording << nlohmann::json{{"level", file}, {"seed", options.seed}, {"moves", moveList}}.dump(1) << "\n";
                // Closing flushes what is still buffered, so a write that fails only at that
                // point, as on a full disk, shows in the test that follows.
                recording->close();
                if (!*recording) throw std::runtime_error("could not finish writing the replay to " + *options.record);
            }
            finished += result->finished;
            wins += result->won;
            // Such a seed can be played again alone with --seed and --runs 1. The list appears
            // only in the JSON output.
            if (result->won) wonSeeds.push_back(options.seed + static_cast<uint32_t>(run));
            // Unfinished runs are summed as well, and the means below divide by all runs.
            moves += result->movesUsed;
            score += result->score;
            seconds += result->seconds;
            // The clamp keeps the index inside the four counters.
            ++stars[static_cast<size_t>(std::clamp(result->stars, 0, 3))];
        }
        // A double, so that the divisions keep their fractions: 37 wins in 100 runs give 0.37, not
        // 0.
        const double n = options.runs;
        // Adds at most 1 per level, however many of its runs did not finish.
        failures += finished < options.runs;
        table.push_back({{"level", file},
                         {"runs", options.runs},
                         {"unfinished", options.runs - finished},
                         {"winRate", wins / n},
                         {"meanMovesUsed", moves / n},
                         {"meanScore", score / n},
                         {"stars", stars},
                         {"meanSeconds", seconds / n},
                         {"wonSeeds", wonSeeds}});
    }
    if (options.json) {
        std::cout << table.dump(2) << "\n";
    } else {
        std::cout << "level  runs  win%  moves  score  stars 0/1/2/3  seconds\n";
        for (const auto& row : table) {
            const auto& s = row["stars"];
            // The get types have to match the format letters, since printf converts nothing. The
            // win rate is stored as a fraction, so 0.37 is printed as 37.
            std::printf("%s  %d  %.0f  %.1f  %.0f  %d/%d/%d/%d  %.1f%s\n", row["level"].get<std::string>().c_str(), row["runs"].get<int>(),
                        100 * row["winRate"].get<double>(), row["meanMovesUsed"].get<double>(), row["meanScore"].get<double>(),
                        s[0].get<int>(), s[1].get<int>(), s[2].get<int>(), s[3].get<int>(), row["meanSeconds"].get<double>(),
                        row["unfinished"].get<int>() ? "  (some runs did not finish)" : "");
        }
    }
    // Lost runs do not count as failures; only a level with unfinished runs makes the exit status
    // 1.
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Log lines go to stderr, which keeps them out of the table or JSON on stdout.
    sugarloop::Logging::ToStandardError(spdlog::level::err);
    return sugarloop::tools::ToolMain("sugarloop-sim", usage, argc, argv, ParseOptions, Run);
}
