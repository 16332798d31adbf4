/*
 * Checks that levels whose colours or board shape rule out play are refused and that playable ones
 * pass. The same kinds of text go first through the bare fault check, then through the headless
 * board and the simulation, and last through the two command-line tools, where the same wording
 * and line numbers must come back. The two fault strings are shared by these tests, so they tie
 * the wording of the game and the tools together.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "level/LevelPlayability.h"
#include "scene/LevelSimulation.h"
#include "support/BoardFixture.h"
#include "support/ToolRun.h"

namespace sugarloop::testing {
namespace {

constexpr const char* settingsWithColours = "MODE 0\nLIMIT 0/20\nCOLOR LIMIT {}\nSTARS 100/200/300\n";

// The marker "{}" is two characters long, hence the 2: Settings("7") turns the third line into
// "COLOR LIMIT 7".
std::string Settings(const std::string& colours) {
    std::string text = settingsWithColours;
    return text.replace(text.find("{}"), 2, colours);
}

struct PlayabilityCase {
    const char* name;
    std::string text;
    std::optional<int> line;  // the line blamed; nullopt for a playable level
    // An empty fault, not a missing line, marks a playable level: NoColourLine has a fault but no
    // line to blame.
    std::string fault;
};

class Playability : public ::testing::TestWithParam<PlayabilityCase> {};

// LevelText puts the settings first: "COLOR LIMIT " is line 3, "SIZE " line 5.
TEST_P(Playability, RefusesLevelsThatCanNeverBePlayed) {
    const PlayabilityCase& c = GetParam();
    const auto fault = LevelPlayability::FaultOf(c.text);
    if (c.fault.empty()) {
        EXPECT_FALSE(fault) << fault->Describe();
        return;
    }
    // Ends the test on nullopt, because the next lines dereference the fault.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, c.line);
    EXPECT_EQ(fault->text, c.fault);
}

const std::string colourFault = " is outside the 2 to 6 piece colours";
const std::string boardFault =
    "not playable: no three cells in a line, with a fourth beside them, hold pieces, so no move can ever be made";

// Colour cases sit on both sides of each limit: 2 and 6 pass, 1 and 7 fail. TwoByTwo has four
// cells but no three in a line, and HolesBreakEveryLine has six pieces but no run longer than two.
// ThreeWithOneBelow passes because its fourth piece lies under the middle one. The last case has a
// 1/1 board as well, but the unreadable cell is reported first.
INSTANTIATE_TEST_SUITE_P(
    LevelPlayability, Playability,
    ::testing::Values(
        PlayabilityCase{"SixColours", OpenLevel(9, 9, Settings("6")), std::nullopt, ""},
        PlayabilityCase{"TwoColours", OpenLevel(9, 9, Settings("2")), std::nullopt, ""},
        PlayabilityCase{"OneColour", OpenLevel(9, 9, Settings("1")), 3, "not playable: COLOR LIMIT 1" + colourFault},
        PlayabilityCase{"NoColours", OpenLevel(9, 9, Settings("0")), 3, "not playable: COLOR LIMIT 0" + colourFault},
        PlayabilityCase{"SevenColours", OpenLevel(9, 9, Settings("7")), 3, "not playable: COLOR LIMIT 7" + colourFault},
        PlayabilityCase{"LargestNumber", OpenLevel(9, 9, Settings("2147483647")), 3,
                        "not playable: COLOR LIMIT 2147483647" + colourFault},
        PlayabilityCase{"NoColourLine", "MODE 0\nSIZE 4/1\n10 10 10 10\n", std::nullopt,
                        "not playable: no \"COLOR LIMIT\" line, and 0" + colourFault},
        PlayabilityCase{"OneCell", OpenLevel(1, 1), 5, boardFault},
        PlayabilityCase{"TwoByTwo", OpenLevel(2, 2), 5, boardFault},
        PlayabilityCase{"OnlyThreeInARow", OpenLevel(3, 1), 5, boardFault},
        PlayabilityCase{"FourInARow", OpenLevel(4, 1), std::nullopt, ""},
        PlayabilityCase{"ThreeWithOneBelow", LevelText({"10 10 10", "00 10 00"}), std::nullopt, ""},
        PlayabilityCase{"OnlyHoles", LevelText({"00 00 00", "00 00 00", "00 00 00"}), 5, boardFault},
        PlayabilityCase{"HolesBreakEveryLine", LevelText({"10 10 00 10", "00 00 00 10", "10 10 00 00"}), 5, boardFault},
        PlayabilityCase{"AReadingFaultComesFirst", "MODE 0\nSIZE 1/1\n1x\n", 3, "cell code not two digits: '1x'"}),
    [](const ::testing::TestParamInfo<PlayabilityCase>& info) { return std::string(info.param.name); });

TEST(LevelPlayability, TheGameRefusesTheLevelAndTheSimulationStopsAtOnce) {
    // Taken before the load, so the five seconds at the end cover both the load and the
    // simulation; a refusal that came only after a long search would fail.
    const auto started = std::chrono::steady_clock::now();
    HeadlessBoard board(1);
    EXPECT_FALSE(board.Load(OpenLevel(1, 1)));
    EXPECT_EQ(board.level().lastRead.stoppedAtLine, 5);
    EXPECT_EQ(board.level().lastRead.fault, boardFault);
    EXPECT_FALSE(LevelSimulation::Play(OpenLevel(9, 9, Settings("1")), 1));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(LevelPlayability, TheColourDrawStaysWithinThePieceColours) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    // Set after loading, past the text check, which refuses this same number in the LargestNumber
    // case. The draw itself must then keep COLOR between 0 and colourCount - 1.
    level.colorLimit = INT_MAX;
    Item* piece = fixture.board.PieceAt(2, 2);
    ASSERT_NE(piece, nullptr);
    // One draw could land in range by chance, so the draw is repeated.
    for (int draw = 0; draw < 50; ++draw) {
        piece->GenColor();
        EXPECT_GE(piece->COLOR, 0);
        EXPECT_LT(piece->COLOR, Item::colourCount);
    }
}

class PlayabilityTools : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::path(::testing::TempDir()) / ("sugarloop-playability-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a tool opens it.
        std::ofstream(dir / "one-cell.txt") << OpenLevel(1, 1);
        std::ofstream(dir / "one-colour.txt") << OpenLevel(9, 9, Settings("1"));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(PlayabilityTools, CheckReportsTheLineAndTheSimRefuses) {
    const ToolRun check = ToolRun::Of("sugarloop-levels", "check '" + Path("one-cell.txt") + "' '" + Path("one-colour.txt") + "'", dir);
    EXPECT_EQ(check.status, 1);
    // Both files are reported in argument order, so a fault in the first does not end the run.
    EXPECT_EQ(check.out, Path("one-cell.txt") + ":5: " + boardFault + "\n" + Path("one-colour.txt") +
                             ":3: not playable: COLOR LIMIT 1" + colourFault + "\n2 files checked: 2 failed, 0 with warnings\n");

    const ToolRun sim = ToolRun::Of("sugarloop-sim", "'" + Path("one-colour.txt") + "' --runs 3", dir);
    EXPECT_EQ(sim.status, 1);
    // The refusal goes to the error stream, and no result is printed although three runs were
    // asked for.
    EXPECT_EQ(sim.out, "");
    EXPECT_NE(sim.err.find(Path("one-colour.txt") + ":3: not playable: COLOR LIMIT 1" + colourFault), std::string::npos) << sim.err;
}

}  // namespace
}  // namespace sugarloop::testing
