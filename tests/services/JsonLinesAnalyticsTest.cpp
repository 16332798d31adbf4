#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/local/JsonLinesAnalytics.h"
#include "services/ScratchFolder.h"

namespace sugarloop {
namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class JsonLinesAnalyticsTest : public testing::Test {
protected:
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
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2026-12-23T04:05:06.789Z","kind":"event","name":"level_end",
        "parameters":[{"name":"level_name","type":"text","value":"Level - 7"},{"name":"level","type":"integer","value":7}]})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time":"2026-12-23T04:05:06.789Z","kind":"user_property",
        "name":"Current_Level","parameters":[{"name":"value","type":"text","value":"12"}]})"));
    EXPECT_EQ(forwarded, lines);
}

TEST_F(JsonLinesAnalyticsTest, ALineBreakInATextStaysInsideItsLine) {
    analytics.LogEvent("Open_Screen", {{"Screen_Name", std::string("Main\nMenu")}});
    auto lines = Lines(analytics.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"][0]["value"], "Main\nMenu");
}

TEST_F(JsonLinesAnalyticsTest, NothingIsWrittenWhileCollectionIsOff) {
    analytics.SetCollectionEnabled(false);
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
    EXPECT_FALSE(available.has_value());
    analytics.Poll();
    EXPECT_EQ(available, std::optional<bool>(true));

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

}  // namespace
}  // namespace sugarloop
