#pragma once

#include <cstdint>
#include <functional>

#include "level/AD_TYPE.h"
#include "level/MapReturnPolicy.h"
#include "platform/Routine.h"

namespace sugarloop {

class Clock;
class NetworkReachability;
class PlayerPrefs;

// When the map shows again after a level, decides whether an interstitial is tried. The level
// controller's state machine sets its own `adType` on entering Win or GameOver and, on entering
// Map, waits on ReturnToMap. The counters live as long as this object.
class InterstitialPlacement : public MapReturnPolicy {
public:
    // An interstitial that never reports closed releases the map after this many real seconds.
    static constexpr double maxAdSeconds = 90;

    InterstitialPlacement(PlayerPrefs& prefs, NetworkReachability& network, const Clock& clock);

    AD_TYPE adType = AD_TYPE::NONE;
    std::int32_t adWinIncrement = 0;
    std::int32_t adFailIncrement = 0;
    // Set by the menu flow; the map keeps its scrolling off for the start panel.
    bool isMenuPlay = false;

    // The scene's blank overlay shown while an interstitial may appear, and the map's scrolling.
    std::function<void(bool shown)> showBlankLoading;
    std::function<void()> enableMapScrolling;

    // Takes the level's end and the menu flow's flag, then runs ShowIntertitials.
    Routine ReturnToMap(AD_TYPE levelEnd, bool menuPlay) override;
    // Stepped routine of the return to the map.
    Routine ShowIntertitials();
    void ShowAdAt_Win();
    void ShowAdAt_Fail();

private:
    void TryInterstitial(std::int32_t& increment, std::int32_t counter, bool kindEnabled);

    PlayerPrefs& prefs;
    NetworkReachability& network;
    const Clock& clock;
};

}  // namespace sugarloop
