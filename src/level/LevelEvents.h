#pragma once

#include <string_view>

#include "platform/Event.h"

namespace sugarloop {

// What the level's flow announces for the layers above it: panels, music, analytics and the
// cloud listen. One per world (World::Events<LevelEvents>()).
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
};

}  // namespace sugarloop
