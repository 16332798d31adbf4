// The command lines of the game and its tools, run as a person would type them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Version.h"
#include "services/ScratchFolder.h"
#include "support/BoardFixture.h"
#include "support/ToolRun.h"

namespace sugarloop::testing {
namespace {

// These five are held to the same help and version format. The two runners are left out because
// only their version line follows it, so they are checked apart in the first test.
const std::vector<std::string> programs{"sugarloop", "sugarloop-levels", "sugarloop-board", "sugarloop-sim", "sugarloop-seed-cloud"};

class CommandLine : public ::testing::Test {
protected:
    ToolRun Run(const std::string& program, const std::string& args) const { return ToolRun::Of(program, args, scratch.Path()); }
    // Returns the path already wrapped in single quotes, so it can be spliced into an argument
    // string as one word. Where a message is compared, the bare path is built from scratch.Path()
    // instead.
    std::string Write(const std::string& name, const std::string& text) const { return "'" + scratch.Write(name, text).string() + "'"; }
    // Only builds the quoted path and creates nothing, which lets a test pass a path that does not
    // exist, such as missing/x.json.
    std::string Path(const std::string& name) const { return "'" + (scratch.Path() / name).string() + "'"; }

    ScratchFolder scratch;
};

TEST_F(CommandLine, EveryProgramAnswersHelpAndVersion) {
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const ToolRun help = Run(program, "--help");
        EXPECT_EQ(help.status, 0) << help.err;
        // The usage line has to come first on standard output, so a banner or a log line printed
        // before it fails the check.
        EXPECT_TRUE(help.out.starts_with("usage: " + program)) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
        const ToolRun version = Run(program, "--version");
        EXPECT_EQ(version.status, 0) << version.err;
        // Compared whole, newline included: the version answer is one line with the program's own
        // name and nothing else, which a script can split on the space.
        EXPECT_EQ(version.out, program + " " + std::string(Version) + "\n");
    }
    // The test and benchmark runners keep their libraries' help texts.
    for (const std::string runner : {"sugarloop-tests", "sugarloop-bench"}) {
        SCOPED_TRACE(runner);
        EXPECT_EQ(Run(runner, "--help").status, 0);
        const ToolRun version = Run(runner, "--version");
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, runner + " " + std::string(Version) + "\n");
    }
}

// One row per mistake. The word LEVEL inside args is a placeholder for a real level file, whose
// path is known only at run time.
struct BadArgument {
    const char* program;
    const char* args;
    // What the message must say: the option and the value at fault.
    const char* says;
};

TEST_F(CommandLine, BadArgumentsAreNamedWithTheirValue) {
    const std::string level = Write("level.txt", OpenLevel(5, 5));
    // The bounds in the messages are those of 32-bit integers: 2147483647 is the largest signed
    // value and 4294967295 the largest unsigned one. The value 1x makes sure a number is read to
    // its end and not accepted as 1, and for 1x,0 the message quotes only the half at fault.
    const std::vector<BadArgument> cases{
        {"sugarloop-sim", "--runs abc", "--runs wants a whole number from 1 to 2147483647, not 'abc'"},
        {"sugarloop-sim", "--runs 1x", "--runs wants a whole number from 1 to 2147483647, not '1x'"},
        {"sugarloop-sim", "--runs 0", "--runs wants a whole number from 1 to 2147483647, not '0'"},
        {"sugarloop-sim", "--seed -1", "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {"sugarloop-sim", "--seed abc", "--seed wants a whole number from 0 to 4294967295, not 'abc'"},
        {"sugarloop-sim", "--jobs 0", "--jobs wants a whole number from 1 to 1024, not '0'"},
        {"sugarloop-sim", "--frobnicate", "unknown option '--frobnicate'"},
        {"sugarloop-board", "show LEVEL --seed -1", "--seed wants a whole number from 0 to 4294967295, not '-1'"},
        {"sugarloop-board", "swap LEVEL --at 1x,0 --dir up", "--at wants a whole number from 0 to 2147483647, not '1x'"},
        {"sugarloop", "--bogus", "unknown option --bogus"},
        {"sugarloop", "--bogus 3", "unknown option --bogus"},
        {"sugarloop", "--seed -1", "--seed -1: expected a whole number"},
        {"sugarloop", "--level", "--level needs a value"},
    };
    for (const BadArgument& bad : cases) {
        std::string args = bad.args;
        // Swaps the five letters of LEVEL for the quoted path, so "show LEVEL --seed -1" runs as
        // "show '.../level.txt' --seed -1". Only the first LEVEL is replaced.
        if (const size_t at = args.find("LEVEL"); at != std::string::npos) args.replace(at, 5, level);
        // The simulator's rows have no placeholder, so each gets a usable level at the end. That
        // leaves the bad option as the only thing wrong with the command.
        if (std::string(bad.program) == "sugarloop-sim") args += " " + level;
        SCOPED_TRACE(std::string(bad.program) + " " + args);
        const ToolRun run = Run(bad.program, args);
        // Status 2 is what these tests expect for a command line that is wrong in itself; a level
        // file with a fault gives 1 further down.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(bad.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CommandLine, FilesThatCannotBeUsedFailWithTheirName) {
    const std::string level = Write("level.txt", OpenLevel(5, 5));
    // Readable text that is not a level. It is refused at its first line, hence the ":1: " in the
    // expected messages.
    const std::string notALevel = Write("README.md", "# Sugarloop\n\nA match-3 puzzle game.\n");
    std::filesystem::create_directories(scratch.Path() / "folder");
    // args and says are std::string here, not const char* as in BadArgument, because they are put
    // together from the scratch path and each row has to own its text.
    struct Case {
        const char* program;
        std::string args;
        std::string says;
    };
    // The arguments use quoted paths and the expected messages bare ones, since the quotes belong
    // to the command line and not to the file name.
    const std::vector<Case> cases{
        {"sugarloop-sim", notALevel, scratch.Path().string() + "/README.md:1: "},
        {"sugarloop-sim", Path("folder"), "folder: is a folder, not a file"},
        {"sugarloop-sim", level + " --runs 1 --record " + Path("missing/x.json"), "cannot write the replay to " + (scratch.Path() / "missing/x.json").string()},
        {"sugarloop-levels", "dump " + Path("folder"), "folder: is a folder, not a file"},
        {"sugarloop-levels", "dump " + notALevel, "README.md:1: "},
        {"sugarloop-board", "show " + Path("folder"), "folder: is a folder, not a file"},
        {"sugarloop", "--script " + Path("folder"), "could not read the input script " + (scratch.Path() / "folder").string() + ": is a folder"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(std::string(bad.program) + " " + bad.args);
        const ToolRun run = Run(bad.program, bad.args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(bad.says), std::string::npos) << run.err;
        // No defaults dressed up as what was read, no half table.
        EXPECT_EQ(run.out, "");
    }
    // The failed --record must not create the folder it was pointed at.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "missing"));
}

TEST_F(CommandLine, LogLinesStayOffStandardOutput) {
    // The game's level controller logs the fault as well as the tool reporting it.
    const std::string faulty = Write("faulty.txt", "MODE 0\nSIZE 2/2\nLIMIT 0/x\n");
    const ToolRun show = Run("sugarloop-board", "show " + faulty + " --json");
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.out, "");
    // The same fault is expected twice on the error stream: once as the controller's log line, and
    // once from the tool with the file's name.
    EXPECT_NE(show.err.find("[error] level 1: line 3: "), std::string::npos) << show.err;
    EXPECT_NE(show.err.find("faulty.txt:3: "), std::string::npos) << show.err;
}

TEST_F(CommandLine, SimListsLevelsInLevelOrder) {
    const std::string text = OpenLevel(5, 5);
    // Given as 10, 2, 1 so that neither the order typed nor plain text order, which would put
    // 10.txt before 2.txt, can pass for level order.
    const std::string args = Write("10.txt", text) + " " + Write("2.txt", text) + " " + Write("1.txt", text) + " --runs 1 --json";
    const ToolRun run = Run("sugarloop-sim", args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> order;
    // Rows carry the level's path, so the folder is stripped before comparing names.
    for (const auto& row : nlohmann::json::parse(run.out)) order.push_back(std::filesystem::path(row["level"].get<std::string>()).filename());
    EXPECT_EQ(order, (std::vector<std::string>{"1.txt", "2.txt", "10.txt"}));
}

// Runs on threads land in their own places and are summed in one order: any number of jobs
// prints the same table, down to the seeds won.
TEST_F(CommandLine, SimPrintsTheSameForAnyNumberOfJobs) {
    const std::string levels = Write("1.txt", OpenLevel(6, 6)) + " " + Write("2.txt", OpenLevel(5, 7));
    const ToolRun alone = Run("sugarloop-sim", levels + " --runs 6 --json --jobs 1");
    ASSERT_EQ(alone.status, 0) << alone.err;
    // Six runs a level share out evenly over 2 jobs but not over 5, so both an even and an uneven
    // split are compared with the single job.
    for (const char* jobs : {"2", "5"}) {
        const ToolRun threads = Run("sugarloop-sim", levels + " --runs 6 --json --jobs " + jobs);
        ASSERT_EQ(threads.status, 0) << threads.err;
        // The raw text is compared, not the parsed JSON, so row order and the way numbers are
        // printed count too.
        EXPECT_EQ(threads.out, alone.out) << jobs << " jobs";
    }
    // Without this the comparison above could pass with no seeds in the output at all. A missing
    // key reads as null here and fails as well.
    EXPECT_FALSE(nlohmann::json::parse(alone.out)[0]["wonSeeds"].is_null());
}

TEST_F(CommandLine, GameNamesTheLevelsThereAre) {
    const ToolRun run = Run("sugarloop", "--level 999");
    EXPECT_EQ(run.status, 2);
    std::vector<int> numbers;
    // The range comes from the shipped files, so adding a level needs no change here. Each file
    // name in the folder has to begin with its number, because std::stoi throws otherwise.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SUGARLOOP_RESOURCE_DIR) / "levels")) {
        numbers.push_back(std::stoi(file.path().stem().string()));
    }
    // Stops the test before min_element and max_element would be dereferenced on an empty list.
    ASSERT_FALSE(numbers.empty());
    // The names were turned into ints first, so level 10 counts as higher than level 9.
    const std::string range = std::to_string(*std::min_element(numbers.begin(), numbers.end())) + " to " +
                              std::to_string(*std::max_element(numbers.begin(), numbers.end()));
    // The whole error output is compared, so the message must be the only thing printed there.
    EXPECT_EQ(run.err, "sugarloop: --level 999: there is no such level; the levels are " + range + "\n");
}

TEST_F(CommandLine, GameHelpDescribesTheInputScript) {
    const ToolRun help = Run("sugarloop", "--help");
    ASSERT_EQ(help.status, 0);
    // Checks for the pieces a script writer cannot do without: the form of each kind of line, the
    // 720x1280 figure and the --verbose option.
    for (const char* part : {"SECONDS press|move|release X Y", "SECONDS back", "SECONDS hint", "720x1280", "--verbose"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace sugarloop::testing
