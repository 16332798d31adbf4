#pragma once

#include "platform/Event.h"

namespace sugarloop {

// What the social controller announces for the panels above it. One per world
// (World::Events<SocialEvents>()).
struct SocialEvents {
    // The stored progress was wiped (a logout, or the first sync of another account).
    Event<> progressCleared;
    // The cloud's progress was written into the profile.
    Event<> progressSynced;
    // The player is logged in (true) or out: the login buttons change.
    Event<bool> loginChanged;
};

}  // namespace sugarloop
