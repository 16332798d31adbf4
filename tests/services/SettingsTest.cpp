/*
 * Checks how the settings are read from a file or a text, and where that file is looked for. A
 * fault never stops the loading: the field at fault keeps its default and the error text says what
 * was wrong. Expected defaults are taken from a fresh Settings object, so most of these tests stay
 * valid when a default changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Settings.h"
#include "services/ScratchFolder.h"
#include "support/CaseName.h"

namespace sugarloop {
namespace {

TEST(SettingsTest, AMissingFileGivesTheDefaultsWithoutAnError) {
    ScratchFolder folder;
    std::string error;
    Settings settings = Settings::Load(folder.Path() / "settings.json", &error);
    // A missing file is a normal state, not a fault, so the error text has to stay empty.
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(settings.remoteConfigUrl.empty());
    EXPECT_TRUE(settings.adFill);
    EXPECT_EQ(settings.adRewardAmount, Settings{}.adRewardAmount);
}

TEST(SettingsTest, ReadsEveryServiceIdentifier) {
    ScratchFolder folder;
    // The backends "parse" and "graph" are accepted only together with their addresses, and
    // "parse" also needs its app_id, so those keys cannot be left out here. "fill" is false
    // because the default is true, and an unread key would otherwise go unnoticed.
    auto path = folder.Write("settings.json", R"({
        "remote_config_url": "http://127.0.0.1:8080/config.json",
        "analytics_collector_url": "http://127.0.0.1:8080/collect",
        "http_timeout_seconds": 2.5,
        "store_page_url": "https://store.example/app", "more_games_url": "https://store.example/dev",
        "ads": {"application_id": "app-1", "interstitial_unit_id": "int-1", "rewarded_unit_id": "rew-1",
                "fill": false, "load_seconds": 0.25, "reward_amount": 3,
                "interstitial_countdown_seconds": 2, "rewarded_countdown_seconds": 4},
        "cloud": {"backend": "parse", "server_url": "http://127.0.0.1:1337/parse", "app_id": "sugarloop-test",
                  "embedded_path": "/tmp/shared-cloud.sqlite"},
        "social": {"backend": "graph", "graph_url": "http://127.0.0.1:4040", "graph_file": "/tmp/graph.json",
                   "app_id": "game-7", "client_token": "public-7", "share_page_url": "https://game.example/level",
                   "share_picture_url": "https://game.example/level.png"}})");
    std::string error;
    Settings s = Settings::Load(path, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:8080/config.json");
    EXPECT_EQ(s.analyticsCollectorUrl, "http://127.0.0.1:8080/collect");
    EXPECT_DOUBLE_EQ(s.httpTimeoutSeconds, 2.5);
    EXPECT_EQ(s.storePageUrl, "https://store.example/app");
    EXPECT_EQ(s.moreGamesUrl, "https://store.example/dev");
    EXPECT_EQ(s.adApplicationId, "app-1");
    EXPECT_EQ(s.adInterstitialUnitId, "int-1");
    EXPECT_EQ(s.adRewardedUnitId, "rew-1");
    EXPECT_FALSE(s.adFill);
    EXPECT_DOUBLE_EQ(s.adLoadSeconds, 0.25);
    EXPECT_EQ(s.adRewardAmount, 3);
    EXPECT_DOUBLE_EQ(s.adInterstitialCountdownSeconds, 2);
    EXPECT_DOUBLE_EQ(s.adRewardedCountdownSeconds, 4);
    EXPECT_EQ(s.cloudBackend, "parse");
    EXPECT_EQ(s.cloudServerUrl, "http://127.0.0.1:1337/parse");
    EXPECT_EQ(s.cloudAppId, "sugarloop-test");
    EXPECT_EQ(s.cloudEmbeddedPath, "/tmp/shared-cloud.sqlite");
    EXPECT_EQ(s.socialBackend, "graph");
    EXPECT_EQ(s.socialGraphUrl, "http://127.0.0.1:4040");
    EXPECT_EQ(s.socialGraphFile, "/tmp/graph.json");
    EXPECT_EQ(s.socialAppId, "game-7");
    EXPECT_EQ(s.socialClientToken, "public-7");
    EXPECT_EQ(s.sharePageUrl, "https://game.example/level");
    EXPECT_EQ(s.sharePictureUrl, "https://game.example/level.png");
}

// The second text only has to occur somewhere in the error, so a case can pin a field name or a
// whole message.
struct BadCase {
    const char* text;
    const char* named;  // what the error must mention
};

class SettingsBadFileTest : public testing::TestWithParam<BadCase> {};

TEST_P(SettingsBadFileTest, SaysWhatIsWrongAndKeepsTheDefaults) {
    ScratchFolder folder;
    auto path = folder.Write("settings.json", GetParam().text);
    std::string error;
    Settings s = Settings::Load(path, &error);
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    // The message must also name the file, so that a user knows which one to correct.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    // These four are the fields that the cases below damage most directly; each must equal its
    // default whatever the file said.
    EXPECT_DOUBLE_EQ(s.httpTimeoutSeconds, Settings{}.httpTimeoutSeconds);
    EXPECT_EQ(s.adRewardAmount, Settings{}.adRewardAmount);
    EXPECT_EQ(s.cloudBackend, Settings{}.cloudBackend);
    EXPECT_EQ(s.socialBackend, Settings{}.socialBackend);
}

// The cases go from broken JSON over wrong types to values out of range. A timeout of 0 fails
// because the range starts at 0.1, and a reward of 2147483647 because it ends at 1000. Addresses
// starting with ftp or file are refused, and a backend without its address is an error of its own.
// Several cases expect the same text, so the index is added to keep the test names unique, as
// Google Test demands. Where a whole message is given, its wording and number format are part of
// the test.
INSTANTIATE_TEST_SUITE_P(Files, SettingsBadFileTest,
                         testing::Values(BadCase{R"({"ads": {"fill": tru)", "not a JSON object"},
                                         BadCase{"[]", "not a JSON object"},
                                         BadCase{R"({"ads": {"reward_amount": "3"}})", "reward_amount"},
                                         BadCase{R"({"ads": 7})", "ads"},
                                         BadCase{R"({"http_timeout_seconds": 0})", "http_timeout_seconds"},
                                         BadCase{R"({"ads": {"reward_amount": -1}})", "reward_amount"},
                                         BadCase{R"({"social": []})", "social"},
                                         BadCase{R"({"social": {"backend": "myspace"}})", "social.backend"},
                                         BadCase{R"({"social": {"backend": "graph", "graph_url": "ftp://x"}})", "social.graph_url"},
                                         BadCase{R"({"social": {"backend": "graph"}})", "social.backend graph needs social.graph_url"},
                                         // Values that broke the economy or the flow.
                                         BadCase{R"({"ads": {"reward_amount": 2147483647}})",
                                                 "ads.reward_amount 2147483647 is outside 0 to 1000"},
                                         BadCase{R"({"ads": {"reward_amount": 18446744073709551615}})", "ads.reward_amount"},
                                         BadCase{R"({"ads": {"rewarded_countdown_seconds": 1e308}})",
                                                 "ads.rewarded_countdown_seconds 1e+308 is outside 0.0 to 120.0"},
                                         BadCase{R"({"http_timeout_seconds": 1e7})", "http_timeout_seconds 10000000.0 is outside 0.1 to 60.0"},
                                         BadCase{R"({"window_width": "wide"})", "window_width needs a whole number, not \"wide\""},
                                         BadCase{R"({"window_height": 50})", "window_height 50 is outside 100 to 8192"},
                                         BadCase{R"({"cloud": 3})", "cloud"},
                                         BadCase{R"({"cloud": {"backend": "mongo"}})", "cloud.backend"},
                                         BadCase{R"({"cloud": {"backend": "parse", "app_id": "a",
                                                     "server_url": "file:///etc/passwd"}})", "cloud.server_url"},
                                         BadCase{R"({"cloud": {"backend": "parse", "server_url": "http://127.0.0.1:1/parse"}})",
                                                 "parse needs cloud.server_url and cloud.app_id"}),
                         [](const auto& info) { return CaseName(info.param.named) + "_" + std::to_string(info.index); });

TEST(SettingsTest, TheWindowSizeIsASettingWithItsRange) {
    std::string error;
    // Parse works on the text alone, so the error has no path in it and can be compared as a
    // whole.
    Settings s = Settings::Parse(R"({"window_width": 720, "window_height": 99999})", &error);
    EXPECT_EQ(s.windowWidth, 720);
    EXPECT_EQ(s.windowHeight, Settings{}.windowHeight);
    // 99999 is above 8192 and falls back to the default, while the valid 720 next to it is kept.
    EXPECT_EQ(error, "window_height 99999 is outside 100 to 8192; each keeps its default.");
}

TEST(SettingsTest, AFieldOfTheWrongTypeKeepsOnlyThatDefault) {
    std::string error;
    // The number 5 is no address, but that fault must not keep the valid "fill" in the same text
    // from being read.
    Settings s = Settings::Parse(R"({"remote_config_url": 5, "ads": {"fill": false}})", &error);
    EXPECT_NE(error.find("remote_config_url"), std::string::npos);
    EXPECT_TRUE(s.remoteConfigUrl.empty());
    EXPECT_FALSE(s.adFill);
}

TEST(SettingsTest, ResolvesTheOverrideThenTheConfigHome) {
    // A given path wins and is returned as it is, without the sugarloop folder or file name being
    // added.
    EXPECT_EQ(Settings::Resolve(std::filesystem::path("/tmp/mine.json")), "/tmp/mine.json");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before the change below, since setenv may invalidate the text that getenv pointed to;
    // afterwards the pointer serves only to tell whether the variable was set.
    std::string previous = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/home/someone/.cfg", 1);
    EXPECT_EQ(Settings::Resolve(std::nullopt), "/home/someone/.cfg/sugarloop/settings.json");
    // The environment belongs to the whole process, so later tests would see the changed value. A
    // variable that was unset is removed again rather than left empty. The checks above use
    // EXPECT, which carries on after a failure, so this line is still reached.
    if (saved) setenv("XDG_CONFIG_HOME", previous.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace sugarloop
