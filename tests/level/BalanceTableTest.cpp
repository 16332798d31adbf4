#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scene/LevelSimulation.h"

namespace sugarloop::testing {
namespace {

// The balance sheet docs/levels.md is written by tools/balance/make_table.py from sugarloop-sim
// runs; these tests re-play part of it so the table cannot drift from the levels and the rules.

const std::filesystem::path levelsFolder = std::filesystem::path(SUGARLOOP_RESOURCE_DIR) / "levels";
const std::filesystem::path tableFile = std::filesystem::path(SUGARLOOP_SOURCE_DIR) / "docs" / "levels.md";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

struct TableRow {
    double winRate = 0;
    int shortWins = 0;
};

struct BalanceTable {
    int runs = 0;
    int shortRuns = 0;
    std::map<int, TableRow> rows;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line.substr(1));
    while (std::getline(in, cell, '|')) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// Reads the table by its column names, so columns may be added or moved.
BalanceTable ParseTable(const std::string& markdown) {
    BalanceTable table;
    std::istringstream in(markdown);
    std::string line;
    int levelColumn = -1, rateColumn = -1, shortColumn = -1;
    const std::string ratePrefix = "Win rate, seeds 1–";
    const std::string shortPrefix = "Wins in seeds 1–";
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '|') continue;
        const auto cells = Cells(line);
        if (levelColumn < 0) {
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "Level") levelColumn = static_cast<int>(i);
                if (cells[i].rfind(ratePrefix, 0) == 0) {
                    rateColumn = static_cast<int>(i);
                    table.runs = std::stoi(cells[i].substr(ratePrefix.size()));
                }
                if (cells[i].rfind(shortPrefix, 0) == 0) {
                    shortColumn = static_cast<int>(i);
                    table.shortRuns = std::stoi(cells[i].substr(shortPrefix.size()));
                }
            }
            continue;
        }
        const auto max = static_cast<size_t>(std::max({levelColumn, rateColumn, shortColumn}));
        if (rateColumn < 0 || shortColumn < 0 || cells.size() <= max) continue;
        const std::string& level = cells[static_cast<size_t>(levelColumn)];
        // The line under the header row holds only dashes and colons.
        if (level.empty() || !std::isdigit(static_cast<unsigned char>(level[0]))) continue;
        table.rows[std::stoi(level)] = {std::stod(cells[static_cast<size_t>(rateColumn)]) / 100,
                                        std::stoi(cells[static_cast<size_t>(shortColumn)])};
    }
    return table;
}

const BalanceTable& Table() {
    static const BalanceTable table = ParseTable(ReadText(tableFile));
    return table;
}

std::filesystem::path LevelFile(int level) { return levelsFolder / (std::to_string(level) + ".txt"); }

TEST(BalanceTable, ListsEveryLevelFile) {
    ASSERT_GT(Table().shortRuns, 0) << "docs/levels.md has no short-run column; run tools/balance/make_table.py";
    ASSERT_GE(Table().runs, 100);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levelsFolder)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        EXPECT_TRUE(Table().rows.count(std::stoi(entry.path().stem().string()))) << entry.path() << " is missing from docs/levels.md";
    }
    EXPECT_EQ(files, static_cast<int>(Table().rows.size()));
    for (const auto& [level, row] : Table().rows) {
        EXPECT_GT(row.winRate, 0) << "level " << level << " is never won";
    }
}

// Spread over the curve: collect, blocks under cages, ingredients, a timed level, holes with
// indestructible cells, six colours. None of them has runs that never finish, which would cost
// the sim a whole hour of game time each.
class BalanceSample : public ::testing::TestWithParam<int> {};

TEST_P(BalanceSample, WinRateMatchesTheTable) {
    const int level = GetParam();
    const auto found = Table().rows.find(level);
    ASSERT_NE(found, Table().rows.end()) << "level " << level << " is missing from docs/levels.md";
    const TableRow& row = found->second;
    const std::string text = ReadText(LevelFile(level));
    ASSERT_FALSE(text.empty()) << LevelFile(level);

    // The sanitizer build plays fewer of the same seeds and can only check the sampling error.
    const int runs = sanitized ? std::min(10, Table().shortRuns) : Table().shortRuns;
    int wins = 0;
    for (int seed = 1; seed <= runs; ++seed) {
        const auto result = LevelSimulation::Play(text, static_cast<uint32_t>(seed));
        ASSERT_TRUE(result) << "level " << level << " cannot be read";
        wins += result->won;
    }
    if (runs == Table().shortRuns) {
        EXPECT_EQ(wins, row.shortWins) << "level " << level << ": the same seeds won differently; regenerate docs/levels.md";
    }
    // Both rates are samples; allow three standard errors of their difference.
    const double p = std::clamp(row.winRate, 0.05, 0.95);
    const double tolerance = 3 * std::sqrt(p * (1 - p) * (1.0 / runs + 1.0 / Table().runs)) + 0.5 / runs;
    EXPECT_NEAR(static_cast<double>(wins) / runs, row.winRate, tolerance) << "level " << level << " over seeds 1-" << runs;
}

INSTANTIATE_TEST_SUITE_P(Levels, BalanceSample, ::testing::Values(7, 14, 16, 39, 44, 56),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace sugarloop::testing
