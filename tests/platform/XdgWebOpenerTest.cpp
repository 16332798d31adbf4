/*
 * Checks which addresses are accepted for opening and how they are handed to an external program.
 * The tests that start a process use a small shell script as that program; it writes its arguments
 * to a file, which the test waits for and compares. The script runs in a process of its own, so
 * results are polled for with a time limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/sdl/XdgWebOpener.h"

namespace sugarloop {
namespace {

TEST(XdgWebOpener, HandsOnOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // Besides other schemes, this refuses blanks and line breaks inside an address, and text
    // starting with dashes, which a program would take for an option.
    const Case cases[] = {
        {"https://example.org/share?level=3&score=1200", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"--version", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.accepted, XdgWebOpener::IsWebAddress(c.url)) << c.url;
}

// A stand-in opener that writes down the arguments it got, one a line.
class XdgWebOpenerRun : public testing::Test {
protected:
    XdgWebOpenerRun() {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("sugarloop-opener-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        program = folder / "opener";
        // The script writes to a temporary name and renames it at the end, so once "args" exists
        // it is complete. The stream is a temporary that closes with this statement, before the
        // script can be run.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << (folder / "args").string()
                               << ".tmp\"\nmv \"" << (folder / "args").string() << ".tmp\" \"" << (folder / "args").string()
                               << "\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    ~XdgWebOpenerRun() override { std::filesystem::remove_all(folder); }

    // Waits up to 500 × 10 ms = 5 s. If the file never appears, the result is an empty string, and
    // the caller's comparison fails.
    std::string WaitForArgs() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(folder / "args"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(folder / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path program;
};

TEST_F(XdgWebOpenerRun, PassesTheAddressAsOneArgumentWithoutAShell) {
    XdgWebOpener opener(program.string());
    // A shell would split this at & and ; and run the parts in $( ) and backquotes, leaving a file
    // named "pwned". ${IFS} stands in for a space, which the address check would refuse.
    const std::string url = "https://example.org/share?a=1&b=$(touch${IFS}pwned);c=`id`";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(url + "\n", WaitForArgs());
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    for (int i = 0; i < 500 && !opener.ReapFinished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked again after the loop has already seen true: with no child left to wait for, the answer
    // must stay true.
    EXPECT_TRUE(opener.ReapFinished());
}

TEST_F(XdgWebOpenerRun, RefusedAddressOrMissingProgramStartsNothing) {
    XdgWebOpener opener(program.string());
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    XdgWebOpener missing((folder / "no-such-opener").string());
    // The address is fine here, so the failure to start the program has to reach the caller
    // through Open's result.
    EXPECT_FALSE(missing.Open("https://example.org"));
    // Gives an opener started by mistake time to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(folder / "args"));
}

}  // namespace
}  // namespace sugarloop
