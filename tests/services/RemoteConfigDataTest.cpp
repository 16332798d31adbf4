/*
 * Checks how an answer of the remote settings service becomes the static values that the
 * advertising policy reads. Each case fetches, confirms that the start values hold while the
 * answer is outstanding, then delivers the answer and compares the values. A failed service and an
 * empty answer must lead to the same result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/ScriptedRemoteConfig.h"
#include "platform/World.h"
#include "services/RemoteConfigData.h"

namespace sugarloop {
namespace {

// The fields after the answer are the values expected once the fetch has ended.
struct Served {
    const char* name;
    std::optional<nlohmann::json> answer;  // nullopt: the service failed
    bool adsLive;
    bool winAds;
    std::int32_t winCounter;
    std::int32_t failCounter;
    std::int32_t startLevel;
};

class RemoteConfigDataTest : public testing::TestWithParam<Served> {
protected:
    // Each test's world starts from the values the game starts with.
    World world;
    ScriptedRemoteConfig client;
};

TEST_P(RemoteConfigDataTest, ValuesChangeFromTheStartColumnWhenTheFetchEnds) {
    RemoteConfigData::FetchRemoteSettings(client);
    EXPECT_EQ(client.FetchesAsked(), std::vector<double>{0}) << "the service is always asked";
    // Polling without an answer must change nothing.
    client.Poll();
    EXPECT_EQ(RemoteConfigData::adsStartlevel, 3) << "before the fetch ends the start values hold";

    ASSERT_TRUE(client.Answer(GetParam().answer));
    client.Poll();
    EXPECT_EQ(RemoteConfigData::isAdsEnabled, GetParam().adsLive);
    EXPECT_EQ(RemoteConfigData::isAds_WinEnabled, GetParam().winAds);
    // No case sends the switch for losses or the one for full ads, so both must stay on
    // throughout.
    EXPECT_TRUE(RemoteConfigData::isAds_FailEnabled);
    EXPECT_TRUE(RemoteConfigData::isFullAdsEnabled);
    EXPECT_EQ(RemoteConfigData::adsWinCounter, GetParam().winCounter);
    EXPECT_EQ(RemoteConfigData::adsFailCounter, GetParam().failCounter);
    EXPECT_EQ(RemoteConfigData::adsStartlevel, GetParam().startLevel);
}

constexpr auto maxCounter = std::numeric_limits<std::int32_t>::max();

// Even a failed fetch moves the start level from 3 to the registered default 1. Fractions are cut
// toward zero, so 2.9 gives 2 and -2.9 gives -2, where rounding down would give -3. 1e12 does not
// fit 32 bits and stops at the largest value. The text "false" switches off just like the boolean.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigDataTest,
    testing::Values(Served{"Unreachable", std::nullopt, true, true, 1, 1, 1},
                    Served{"NothingKnown", nlohmann::json::object(), true, true, 1, 1, 1},
                    Served{"Counters", nlohmann::json{{"Ad_LevelWin_Counter", 3}, {"Ad_LevelFail_Counter", 2.9}, {"Ad_StartLevel", 3}},
                           true, true, 3, 2, 3},
                    Served{"TowardZero", nlohmann::json{{"Ad_LevelWin_Counter", -2.9}}, true, true, -2, 1, 1},
                    Served{"Huge", nlohmann::json{{"Ad_LevelWin_Counter", 1e12}}, true, true, maxCounter, 1, 1},
                    Served{"Switches", nlohmann::json{{"AdsLive", false}, {"Ads_At_LevelWin", "false"}}, false, false, 1, 1, 1}),
    [](const testing::TestParamInfo<Served>& info) { return info.param.name; });

}  // namespace
}  // namespace sugarloop
