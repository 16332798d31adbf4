#include "services/RemoteConfigData.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/RemoteConfigClient.h"

namespace sugarloop {

WorldLocal<bool> RemoteConfigData::isFullAdsEnabled = true;
WorldLocal<bool> RemoteConfigData::isAdsEnabled = true;
WorldLocal<bool> RemoteConfigData::isAds_WinEnabled = true;
WorldLocal<bool> RemoteConfigData::isAds_FailEnabled = true;
WorldLocal<std::int32_t> RemoteConfigData::adsWinCounter = 1;
WorldLocal<std::int32_t> RemoteConfigData::adsFailCounter = 1;
WorldLocal<std::int32_t> RemoteConfigData::adsStartlevel = 3;

namespace {

constexpr std::int32_t registeredNumber = 1;

// Truncated toward zero; a value no 32-bit counter can hold is clamped, one that is no number
// at all leaves the registered default.
std::int32_t Counter(double value) {
    if (std::isnan(value)) return registeredNumber;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::fmax(low, std::fmin(high, value))));
}

}  // namespace

void RemoteConfigData::FetchRemoteSettings(RemoteConfigClient& client) {
    client.SetDefaults({{std::string(Full_Ads), true},
                        {std::string(Ad_Live), true},
                        {std::string(Ad_Win_available), true},
                        {std::string(Ad_Fail_available), true},
                        {std::string(Ad_Win_Counter), registeredNumber},
                        {std::string(Ad_fail_Counter), registeredNumber},
                        {std::string(Ad_StartLevel), registeredNumber}});
    // Without an answer the defaults apply; a service that was asked and failed has said why.
    client.Fetch(0, [&client](bool) { Apply(client); });
}

void RemoteConfigData::Apply(RemoteConfigClient& client) {
    client.Activate();
    isFullAdsEnabled = client.GetBool(Full_Ads);
    isAdsEnabled = client.GetBool(Ad_Live);
    isAds_WinEnabled = client.GetBool(Ad_Win_available);
    isAds_FailEnabled = client.GetBool(Ad_Fail_available);
    adsWinCounter = Counter(client.GetNumber(Ad_Win_Counter));
    adsFailCounter = Counter(client.GetNumber(Ad_fail_Counter));
    adsStartlevel = Counter(client.GetNumber(Ad_StartLevel));
}

}  // namespace sugarloop
