#pragma once

#include <string_view>

#include "level/LIMIT.h"
#include "platform/Event.h"
#include "player/BoostType.h"

namespace sugarloop {

// What the level's flow announces for the layers above it: panels, music, the HUD, ads, analytics
// and the cloud listen. One per world (World::Events<LevelEvents>()).
struct LevelEvents {
    // A global panel ("MenuComplete", "PreFailed", ...) is to be shown or hidden.
    Event<std::string_view, bool> panelShown;
    // The menu's music (0) or a level's (1) is to begin.
    Event<int> musicChanged;
    // The player now looks at this screen ("Level Completed", "Game Map").
    Event<std::string_view> screenChanged;
    // The result of a loaded level, once: its number, the score (0 when lost) and the stars the
    // profile held for it before.
    Event<int, int, int> resultReported;
    // For analytics, after the result and its screen: a lost level's number, or a won level's
    // number and the best score the profile holds for the open level.
    Event<int> levelFailed;
    Event<int, int> levelEnded;
    // A level is being prepared, before its text is read: an interstitial may load meanwhile.
    Event<> levelPreparing;
    // The prepared level's limit kind: the HUD shows the booster that adds to it.
    Event<LIMIT> limitShown;
    // The score changed: its fraction of the third star's score (past 1 beyond it).
    Event<float> scoreChanged;
    // While an in-level booster is armed, the buttons of the other kinds lock; None unlocks all.
    Event<BoostType> boostsLocked;
};

}  // namespace sugarloop
