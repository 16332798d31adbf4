// sugarloop-sim: plays levels headlessly with the move search as the player, many times, and
// reports how they went: the level designer's balance sheet.

#include <array>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "level/LevelSimulation.h"
#include "../common/HelpAndVersion.h"
#include "../common/ToolMain.h"

namespace {

using sugarloop::tools::ReadFile;

using sugarloop::LevelSimulation;
using sugarloop::SimResult;
using sugarloop::SimSwipe;
using sugarloop::SwipeDirection;

constexpr std::string_view usage =
    "usage: sugarloop-sim LEVELFILE... [--runs N] [--seed S] [--json] [--record FILE]\n"
    "       sugarloop-sim --replay FILE [--json]\n"
    "       sugarloop-sim --help | --version\n"
    "\n"
    "Plays each level N times (default 100) with seeds S, S+1, ... (default 1) and prints per level\n"
    "the win rate, mean moves used, mean score, the stars given and the mean game seconds per run.\n"
    "--record FILE writes the first run of the first level as a replay: its level, seed and moves.\n"
    "--replay FILE plays such a recording back move for move and prints the final state.\n";

constexpr const char* directionNames[] = {"left", "right", "up", "down"};

SwipeDirection ParseDirection(const std::string& name) {
    for (int i = 0; i < 4; ++i) {
        if (name == directionNames[i]) return static_cast<SwipeDirection>(i);
    }
    throw std::runtime_error("a replay move has direction '" + name + "'; use left, right, up or down");
}

nlohmann::json ResultJson(const SimResult& result) {
    return {{"finished", result.finished}, {"won", result.won},     {"state", static_cast<int>(result.finalState)},
            {"score", result.score},       {"stars", result.stars}, {"movesUsed", result.movesUsed},
            {"seconds", result.seconds}};
}

int Replay(const std::string& file, bool json) {
    nlohmann::json recording;
    try {
        recording = nlohmann::json::parse(ReadFile(file));
    } catch (const nlohmann::json::exception& fault) {
        throw std::runtime_error(file + " is not a replay: " + fault.what());
    }
    if (!recording.contains("level") || !recording.contains("seed") || !recording.contains("moves")) {
        throw std::runtime_error(file + " is not a replay: it needs level, seed and moves");
    }
    std::vector<SimSwipe> moves;
    for (const auto& move : recording.at("moves")) {
        moves.push_back({move.at(0).get<int>(), move.at(1).get<int>(), ParseDirection(move.at(2).get<std::string>())});
    }
    const std::string level = recording.at("level").get<std::string>();
    const auto result = LevelSimulation::Play(ReadFile(level), recording.at("seed").get<uint32_t>(), &moves);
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
    bool json = false;
    std::optional<std::string> record;
    std::optional<std::string> replay;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--runs") {
            options.runs = std::stoi(value());
            if (options.runs < 1) throw std::invalid_argument("--runs must be at least 1");
        } else if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(std::stoul(value()));
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--record") {
            options.record = value();
        } else if (arg == "--replay") {
            options.replay = value();
        } else if (arg.rfind("--", 0) == 0) {
            throw std::invalid_argument("unknown option '" + arg + "'");
        } else {
            options.levels.push_back(arg);
        }
    }
    if (!options.replay && options.levels.empty()) throw std::invalid_argument("no level file given");
    return options;
}

int Run(const Options& options) {
    if (options.replay) return Replay(*options.replay, options.json);
    nlohmann::json table = nlohmann::json::array();
    int failures = 0;
    for (const std::string& file : options.levels) {
        const std::string text = ReadFile(file);
        int wins = 0, finished = 0;
        double moves = 0, score = 0, seconds = 0;
        std::array<int, 4> stars{};
        for (int run = 0; run < options.runs; ++run) {
            const uint32_t seed = options.seed + static_cast<uint32_t>(run);
            const auto result = LevelSimulation::Play(text, seed);
            if (!result) throw std::runtime_error(file + " cannot be read; check it with sugarloop-levels check");
            if (options.record && run == 0 && &file == &options.levels.front()) {
                nlohmann::json moveList = nlohmann::json::array();
                for (const SimSwipe& s : result->swipes) moveList.push_back({s.col, s.row, directionNames[static_cast<int>(s.direction)]});
                std::ofstream(*options.record) << nlohmann::json{{"level", file}, {"seed", seed}, {"moves", moveList}}.dump(1) << "\n";
            }
            finished += result->finished;
            wins += result->won;
            moves += result->movesUsed;
            score += result->score;
            seconds += result->seconds;
            ++stars[static_cast<size_t>(std::clamp(result->stars, 0, 3))];
        }
        const double n = options.runs;
        failures += finished < options.runs;
        table.push_back({{"level", file},
                         {"runs", options.runs},
                         {"unfinished", options.runs - finished},
                         {"winRate", wins / n},
                         {"meanMovesUsed", moves / n},
                         {"meanScore", score / n},
                         {"stars", stars},
                         {"meanSeconds", seconds / n}});
    }
    if (options.json) {
        std::cout << table.dump(2) << "\n";
    } else {
        std::cout << "level  runs  win%  moves  score  stars 0/1/2/3  seconds\n";
        for (const auto& row : table) {
            const auto& s = row["stars"];
            std::printf("%s  %d  %.0f  %.1f  %.0f  %d/%d/%d/%d  %.1f%s\n", row["level"].get<std::string>().c_str(), row["runs"].get<int>(),
                        100 * row["winRate"].get<double>(), row["meanMovesUsed"].get<double>(), row["meanScore"].get<double>(),
                        s[0].get<int>(), s[1].get<int>(), s[2].get<int>(), s[3].get<int>(), row["meanSeconds"].get<double>(),
                        row["unfinished"].get<int>() ? "  (some runs did not finish)" : "");
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = sugarloop::tools::AnswerHelpOrVersion(argc, argv, "sugarloop-sim", usage)) return *answered;
    spdlog::set_level(spdlog::level::err);
    return sugarloop::tools::ToolMain(
        "sugarloop-sim", usage, [&] { return ParseOptions(argc, argv); }, [](const Options& options) { return Run(options); });
}
