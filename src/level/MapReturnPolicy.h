#pragma once

#include "level/AD_TYPE.h"
#include "platform/Routine.h"

namespace sugarloop {

// What the return to the map after a level waits on: the scene's interstitial policy (services/)
// implements it, and the level controller only knows this much of it.
class MapReturnPolicy {
public:
    // Runs until the map may be used: told how the level left ended (NONE when no level did)
    // and whether the menu flow opened the map.
    virtual Routine ReturnToMap(AD_TYPE levelEnd, bool isMenuPlay) = 0;

protected:
    ~MapReturnPolicy() = default;
};

}  // namespace sugarloop
