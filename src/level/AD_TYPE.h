#pragma once

namespace sugarloop {

// The interstitial trigger left by the level state machine, consumed when the map shows again.
enum class AD_TYPE : int {
    NONE = 0,
    WIN = 1,
    FAIL = 2,
};

}  // namespace sugarloop
