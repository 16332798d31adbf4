#pragma once

namespace sugarloop {

enum class AdFormat { Interstitial, Rewarded };

}  // namespace sugarloop
