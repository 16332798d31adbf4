#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/CloudValue.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

// What the last cloud download fetched, for the merge into the profile. Lives as long as the
// process; each download replaces or empties it; never stored on the device. Filled and read on
// the frame loop only.
class UserData {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Level number → stars and → score, from the player's level records.
    static WorldLocal<std::map<int, int>> levelStars;
    static WorldLocal<std::map<int, int>> levelScores;
    // "Boost_0" … "Boost_7", "Gems_", "Lifes_", "UserLevels_" of the player record, in that order.
    static WorldLocal<Fields> boosters;
    // The "AdditionalData" map of the player record.
    static WorldLocal<CloudMap> otherdata_Server;
};

}  // namespace sugarloop
