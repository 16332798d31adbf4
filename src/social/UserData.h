#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/CloudValue.h"

namespace sugarloop {

// What the last cloud download fetched, for the merge that follows it. Lives as long as the
// process; never stored on the device.
struct UserData {
    // Level number → stars and → best score, from the player's per-level records.
    static std::map<int, int> levelStars;
    static std::map<int, int> levelScores;
    // "Boost_0" … "Boost_7", "Gems_", "Lifes_", "UserLevels_" of the player's record, in that order.
    static std::vector<std::pair<std::string, std::string>> boosters;
    // The record's "AdditionalData".
    static CloudMap otherdata_Server;
};

}  // namespace sugarloop
