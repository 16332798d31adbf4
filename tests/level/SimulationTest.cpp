/*
 * Plays generated levels without a player and checks that the results hold together, first through
 * LevelSimulation directly and then through the command line tools built around it. A seed fixes
 * how a level plays out, and the swipes recorded from one run can be fed back to repeat it. The
 * tool tests write levels, piece layouts and replays into a scratch directory, run a tool there
 * and compare its status, output and error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scene/LevelSimulation.h"
#include "support/BoardFixture.h"
#include "support/ToolRun.h"

namespace sugarloop::testing {
namespace {

const std::string collectLevel = OpenLevel(7, 7, "MODE 1\nLIMIT 0/15\nCOLOR LIMIT 5\nSTARS 500/1500/3000\nCOLLECT COUNT 12\nCOLLECT ITEMS 2\n");

TEST(Simulation, PlaysToAResultThroughTheStates) {
    int won = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const auto result = LevelSimulation::Play(collectLevel, seed);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->finished) << "seed " << seed;
        EXPECT_TRUE(result->finalState == GameState::Win || result->finalState == GameState::GameOver);
        EXPECT_LE(result->movesUsed, 15);
        // Every move used up comes from a swipe, but a swipe may cost no move, so the list can be
        // longer than the count and not shorter.
        EXPECT_GE(static_cast<int>(result->swipes.size()), result->movesUsed);
        won += result->won;
        if (result->won) {
            // 500 is the first of the three STARS thresholds, so a win implies at least that
            // score.
            EXPECT_GE(result->score, 500);
        }
    }
    // At least one of the six seeds has to win, or the score check inside the loop would never
    // run.
    EXPECT_GT(won, 0);
}

TEST(Simulation, ReplayGivesTheSameResultEveryTime) {
    const auto played = LevelSimulation::Play(collectLevel, 11);
    ASSERT_TRUE(played);
    for (int i = 0; i < 2; ++i) {
        // Passing the recorded swipes replaces the choice of moves. The seed must still match,
        // because the swipes alone do not fix which pieces turn up.
        const auto replayed = LevelSimulation::Play(collectLevel, 11, &played->swipes);
        ASSERT_TRUE(replayed);
        EXPECT_EQ(replayed->board, played->board);
        EXPECT_EQ(replayed->score, played->score);
        EXPECT_EQ(replayed->finalState, played->finalState);
    }
    // Another seed with the same moves plays out differently.
    const auto other = LevelSimulation::Play(collectLevel, 12, &played->swipes);
    ASSERT_TRUE(other);
    EXPECT_NE(other->board, played->board);
}

TEST(Simulation, ALostRunEarnsNoStarsWhateverItsScorePassed) {
    // Three moves cannot collect 999 items, so the run is bound to be lost, while thresholds of 1,
    // 2 and 3 are low enough for its score to pass them all. That separates losing from scoring
    // too little as the cause of zero stars.
    const std::string hopeless = OpenLevel(7, 7, "MODE 1\nLIMIT 0/3\nCOLOR LIMIT 5\nSTARS 1/2/3\nCOLLECT COUNT 999\nCOLLECT ITEMS 2\n");
    const auto result = LevelSimulation::Play(hopeless, 3);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->finished);
    EXPECT_FALSE(result->won);
    EXPECT_GE(result->score, 3);
    EXPECT_EQ(result->stars, 0);
}

// Text that cannot be parsed gives an empty result, which callers can tell from a run that was
// played and lost.
TEST(Simulation, UnreadableLevelIsReported) { EXPECT_FALSE(LevelSimulation::Play("MODE x\n", 1)); }

// Gives each test a directory holding collectLevel as level.txt and removes it afterwards. A test
// may overwrite level.txt, since SetUp writes it again for the next one.
class SimTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process share the name and rely on TearDown to start empty.
        dir = std::filesystem::temp_directory_path() / ("sugarloop-sim-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "level.txt") << collectLevel;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The quotes keep a path with a space in it together as one argument when it is joined into
    // the command line.
    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    std::filesystem::path dir;
};

TEST_F(SimTool, TableRecordAndReplay) {
    const ToolRun table = ToolRun::Of("sugarloop-sim", Path("level.txt") + " --runs 3 --seed 5 --json --record " + Path("run.json"), dir);
    ASSERT_EQ(table.status, 0) << table.err;
    const auto rows = nlohmann::json::parse(table.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["runs"], 3);
    const double winRate = rows[0]["winRate"];
    EXPECT_GE(winRate, 0.0);
    EXPECT_LE(winRate, 1.0);
    int stars = 0;
    // Every run falls under exactly one star count, so the counts add up to the 3 runs, those that
    // earned no star included.
    for (const auto& count : rows[0]["stars"]) stars += count.get<int>();
    EXPECT_EQ(stars, 3);

    const ToolRun first = ToolRun::Of("sugarloop-sim", "--replay " + Path("run.json") + " --json", dir);
    const ToolRun second = ToolRun::Of("sugarloop-sim", "--replay " + Path("run.json") + " --json", dir);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // Although the table covers three runs, the recorded one is the run with the starting seed 5,
    // so playing that seed directly must reach the same score.
    const auto direct = LevelSimulation::Play(collectLevel, 5);
    EXPECT_EQ(nlohmann::json::parse(first.out)["score"], direct->score);
}

TEST_F(SimTool, BadReplayIsAClearError) {
    std::ofstream(dir / "bad.json") << "{not json";
    const ToolRun run = ToolRun::Of("sugarloop-sim", "--replay " + Path("bad.json"), dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not a replay"), std::string::npos) << run.err;
}

TEST_F(SimTool, BoardToolShowsRunsAndTheHint) {
    // Replaces the 7 by 7 level from SetUp so that the board fits the five rows of five pieces.
    // The unnamed stream closes at the end of its statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir / "level.txt") << OpenLevel(5, 5);
    std::ofstream(dir / "tee.txt") << "# a T of colour 0\n0 0 0 5 4\n5 0 5 4 5\n4 0 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n";
    const ToolRun show = ToolRun::Of("sugarloop-board", "show " + Path("level.txt") + " --pieces " + Path("tee.txt") + " --json", dir);
    ASSERT_EQ(show.status, 0) << show.err;
    const auto board = nlohmann::json::parse(show.out);
    // Cells are column then row. The bar of the T is row 0, columns 0 to 2, and the stem is column
    // 1, rows 0 to 2, so (1,0) belongs to both runs. JSON arrays compare in order, so the stem has
    // to be listed from its middle cell (1,1).
    EXPECT_EQ(board["runs"], nlohmann::json::parse("[[[0,0],[1,0],[2,0]],[[1,1],[1,0],[1,2]]]"));
    EXPECT_EQ(board["extraPackage"], true);
    EXPECT_EQ(board["pieces"][0][0], "0");

    std::ofstream(dir / "bad.txt") << "0 0 9 5 4\n";
    const ToolRun bad = ToolRun::Of("sugarloop-board", "show " + Path("level.txt") + " --pieces " + Path("bad.txt"), dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;

    // Colour 0 lies at (0,1), (1,1) and (2,2). Dragging the last one up swaps it with the 4 at
    // (2,1), and row 1 becomes 0 0 0 5 1, a run of three.
    std::ofstream(dir / "move.txt") << "1 2 3 4 5\n0 0 4 5 1\n3 4 0 1 2\n4 5 1 2 3\n5 1 2 3 4\n";
    const ToolRun hint = ToolRun::Of("sugarloop-board", "hint " + Path("level.txt") + " --pieces " + Path("move.txt"), dir);
    EXPECT_EQ(hint.out, "move: (2,2) (1,1) (0,1)\ndrag (2,2) up to (2,1)\n") << hint.err;
    const ToolRun hintJson = ToolRun::Of("sugarloop-board", "hint " + Path("level.txt") + " --pieces " + Path("move.txt") + " --json", dir);
    EXPECT_EQ(nlohmann::json::parse(hintJson.out)["drag"], nlohmann::json::parse(R"({"from": [2, 2], "direction": "up", "to": [2, 1]})"));
}

TEST_F(SimTool, BoardShowGivesALegendOfWhatIsOnTheBoard) {
    // A hole at the bottom right and a block in the middle.
    std::ofstream(dir / "level.txt") << LevelText({"10 10 10", "10 20 10", "10 10 00"}, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\n");
    // The rows line up with the level's cells: 3v lies on the block in the middle and the dash on
    // the hole at the bottom right.
    std::ofstream(dir / "pieces.txt") << "0 1 0\n1 3v 1\n2 0 -\n";
    const ToolRun show = ToolRun::Of("sugarloop-board", "show " + Path("level.txt") + " --pieces " + Path("pieces.txt"), dir);
    ASSERT_EQ(show.status, 0) << show.err;
    // Colour 3 is named although it occurs only inside 3v. The line breaks at both ends of the
    // expected text make sure the legend is a whole line with nothing more on it.
    EXPECT_NE(show.out.find("\nlegend: # hole, . cell, b block; 0 red, 1 orange, 2 green, 3 blue, Nv vertical stripe of colour N, - no piece\n"),
              std::string::npos)
        << show.out;
}

}  // namespace
}  // namespace sugarloop::testing
