#pragma once

namespace sugarloop {

// What the next watched rewarded advertisement pays out.
enum class RewardedAdsType : int {
    GetLifes = 0,  // one life
    GetGems = 1,   // the amount the ad network reports
    GetGoOn = 2,   // extra moves or seconds after a failed level
};

}  // namespace sugarloop
