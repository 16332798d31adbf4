#pragma once

#include "platform/Event.h"

namespace sugarloop {

// A change of the level's state (map, menu, play, win, lose), without arguments.
using GameStateEvents = Event<>;

}  // namespace sugarloop
