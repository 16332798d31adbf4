#pragma once

#include <cstdint>
#include <string_view>

#include "platform/WorldLocal.h"

namespace sugarloop {

class RemoteConfigClient;

// The remote settings that steer interstitials: their remote keys and the values in force.
// Until a fetch has ended the start values hold (start level 3); once it ends, successful or
// not, each value is the service's or, for a key it does not send, the registered default.
class RemoteConfigData {
public:
    static constexpr std::string_view Full_Ads = "Full_Ads";
    static constexpr std::string_view Ad_Live = "AdsLive";
    static constexpr std::string_view Ad_Win_available = "Ads_At_LevelWin";
    static constexpr std::string_view Ad_Fail_available = "Ads_At_LevelFail";
    static constexpr std::string_view Ad_Win_Counter = "Ad_LevelWin_Counter";
    static constexpr std::string_view Ad_fail_Counter = "Ad_LevelFail_Counter";
    static constexpr std::string_view Ad_StartLevel = "Ad_StartLevel";

    // Fetched but read by nothing yet.
    static WorldLocal<bool> isFullAdsEnabled;
    static WorldLocal<bool> isAdsEnabled;
    static WorldLocal<bool> isAds_WinEnabled;
    static WorldLocal<bool> isAds_FailEnabled;
    static WorldLocal<std::int32_t> adsWinCounter;
    static WorldLocal<std::int32_t> adsFailCounter;
    static WorldLocal<std::int32_t> adsStartlevel;

    // Registers the defaults and fetches, always asking the service; the values change when the
    // client reports the fetch ended.
    static void FetchRemoteSettings(RemoteConfigClient& client);

private:
    static void Apply(RemoteConfigClient& client);
};

}  // namespace sugarloop
