#pragma once

#include "platform/Component.h"

namespace sugarloop {

// Entry points for the interstitial; they act on the ads controller, no instance needed.
class ShowInterstitialScript1 : public Component {
public:
    // Loads the interstitial unless it is ready; called when a level is prepared.
    static void LoadInterstitialButtonClicked();
    // Shows the interstitial when it is ready, counts it and reports the count.
    static void ShowInterstitialButtonClicked();
};

}  // namespace sugarloop
