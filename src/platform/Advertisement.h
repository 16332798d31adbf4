#pragma once

#include <functional>
#include <string_view>

#include "platform/AdFormat.h"
#include "platform/AdRequest.h"

namespace sugarloop {

// One interstitial or rewarded advertisement of the advertising SDK. Callbacks arrive on the
// game thread, never from inside the call that caused them. Destroying the object cancels it:
// no callback runs afterwards.
class Advertisement {
public:
    virtual ~Advertisement() = default;
    Advertisement() = default;
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    std::function<void()> onLoaded;
    std::function<void(std::string_view error)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    // Interstitials only: the player followed the advertisement out of the game.
    std::function<void()> onLeftApplication;
    // Rewarded only.
    std::function<void(std::string_view error)> onFailedToShow;
    std::function<void(int amount)> onRewardEarned;

    virtual AdFormat Format() const = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace sugarloop
