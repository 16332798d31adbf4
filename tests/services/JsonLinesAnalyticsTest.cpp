/*
 * Writes analytics records to a log in a scratch folder and reads them back line by line as JSON.
 * A fixed clock makes the time in each record predictable. The tests cover the shape of a record,
 * the collection switch, the availability answer that waits for a poll, and the rotation that
 * keeps the log small.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/local/JsonLinesAnalytics.h"
#include "services/ScratchFolder.h"

namespace sugarloop {
namespace {

// Parsing throws on a blank or incomplete line, so a record broken over two lines fails the test
// at once. A missing file gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class JsonLinesAnalyticsTest : public testing::Test {
protected:
    // Has to stay declared before the log, which takes its path from it; the log is then also
    // destroyed before the folder is removed. The "data" folder does not exist yet, so the log
    // must create it.
    ScratchFolder folder;
    // 2026-12-23 04:05:06.789 UTC
    JsonLinesAnalytics analytics{folder.Path() / "data",
                                 [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1797998706789)); }};
};

TEST_F(JsonLinesAnalyticsTest, WritesEachEventAndPropertyAsOneTypedLine) {
    std::vector<nlohmann::json> forwarded;
    analytics.forward = [&](const nlohmann::json& record) { forwarded.push_back(record); };
    analytics.LogEvent("level_end", {{"level_name", std::string("Level - 7")}, {"level", std::int64_t{7}}});
    analytics.SetUserProperty("Current_Level", "12");

    auto lines = Lines(folder.Path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Both sides are compared as parsed values, so spacing and the line break in this literal do
    // not matter, but types do: 7 must arrive as a number. The milliseconds of the clock have to
    // survive as .789.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2026-12-23T04:05:06.789Z","kind":"event","name":"level_end",
        "parameters":[{"name":"level_name","type":"text","value":"Level - 7"},{"name":"level","type":"integer","value":7}]})"));
    // A user property uses the same record shape as an event, with its value as the single
    // parameter, named "value".
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":"2026-12-23T04:05:06.789Z","kind":"user_property",
        "name":"Current_Level","parameters":[{"name":"value","type":"text","value":"12"}]})"));
    EXPECT_EQ(forwarded, lines);
}

TEST_F(JsonLinesAnalyticsTest, ALineBreakInATextStaysInsideItsLine) {
    analytics.LogEvent("Open_Screen", {{"Screen_Name", std::string("Main\nMenu")}});
    // The break has to be escaped in the file; written raw it would cut the record in two and the
    // parse would throw.
    auto lines = Lines(analytics.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"][0]["value"], "Main\nMenu");
}

TEST_F(JsonLinesAnalyticsTest, NothingIsWrittenWhileCollectionIsOff) {
    analytics.SetCollectionEnabled(false);
    // This event is lost for good: switching collection on again does not bring it back.
    analytics.LogEvent("Open_Screen", {});
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("level_failed", {});
    auto lines = Lines(analytics.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "level_failed");
}

TEST_F(JsonLinesAnalyticsTest, TheCheckAnswersAtThePollAndFailsWhenTheFileCannotBeMade) {
    std::optional<bool> available;
    analytics.CheckAvailability([&](bool ok, std::string) { available = ok; });
    // The callback must not run inside the call, only at the poll.
    EXPECT_FALSE(available.has_value());
    analytics.Poll();
    EXPECT_EQ(available, std::optional<bool>(true));

    // A plain file stands where the log's folder would have to be, which stops its creation
    // whatever rights the user running the test has.
    folder.Write("blocker", "a file where a folder should be");
    JsonLinesAnalytics blocked(folder.Path() / "blocker");
    std::string failure;
    blocked.CheckAvailability([&](bool ok, std::string why) {
        available = ok;
        failure = why;
    });
    blocked.Poll();
    EXPECT_EQ(available, std::optional<bool>(false));
    EXPECT_NE(failure.find("analytics.jsonl"), std::string::npos);
}

// A log a few records long, written far past it: the current file and three old ones stay,
// none much larger than the bound, and the newest records are in the current file.
TEST(JsonLinesAnalyticsRotation, KeepsTheLogBoundedWithTheLastFewOldOnes) {
    ScratchFolder folder;
    // A constant time keeps the time stamps equally long, so the records differ in size only by
    // the digits of n.
    const auto clock = [] { return std::chrono::system_clock::time_point{}; };
    constexpr std::uintmax_t bound = 1000;
    JsonLinesAnalytics analytics(folder.Path(), clock, bound);
    // Each record is about 110 bytes; 204 of them leave a few in the current file.
    for (int n = 0; n < 204; ++n) analytics.LogEvent("Open_Screen", {{"n", std::int64_t{n}}});

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        files.push_back(entry.path().filename().string());
        // The allowance of 200 bytes leaves room for a record that carries a file past the bound.
        EXPECT_LT(entry.file_size(), bound + 200) << entry.path();
    }
    // A directory is listed in no particular order, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1", "analytics.jsonl.2", "analytics.jsonl.3"}));
    const auto current = Lines(folder.Path() / "analytics.jsonl");
    const auto older = Lines(folder.Path() / "analytics.jsonl.1");
    ASSERT_FALSE(older.empty());
    const std::int64_t lastOfOlder = older.back()["parameters"][0]["value"];
    ASSERT_FALSE(current.empty());
    // The numbers run on across the files: the current file starts one after the end of the first
    // old one, which itself starts one after the end of the second. A record lost or doubled at
    // either change of file would break this.
    EXPECT_EQ(current.front()["parameters"][0]["value"], lastOfOlder + 1);
    EXPECT_EQ(current.back()["parameters"][0]["value"], 203);
    const std::int64_t firstOfOlder = older.front()["parameters"][0]["value"];
    EXPECT_EQ(Lines(folder.Path() / "analytics.jsonl.2").back()["parameters"][0]["value"], firstOfOlder - 1);
}

}  // namespace
}  // namespace sugarloop
