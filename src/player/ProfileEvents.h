#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace sugarloop {

// What the profile announces for the layers above it: the cloud's copy (social), the feedback
// (ui) and the level (a continue paid for by an advertisement). One per world
// (World::Events<ProfileEvents>()).
struct ProfileEvents {
    // Gems were spent.
    Event<> gemsSpent;
    // A count the cloud keeps a copy of changed: its field and the new count.
    Event<std::string_view, int> countChanged;
    // The profile's other fields for the cloud changed (the time of the next life).
    Event<const std::map<std::string, std::string>&> otherDataChanged;
    // A rewarded advertisement paid out: the reward panel shows this picture, and the shop panel
    // the advertisement was watched from closes.
    Event<std::string_view, int> rewardPaid;
    // A rewarded advertisement paid for going on after running out.
    Event<> continueEarned;
};

}  // namespace sugarloop
