#pragma once

#include <cstdint>
#include <string>

namespace sugarloop {

// One entry of a friends' leaderboard.
struct Score {
    std::string userid;  // the cloud user's object id
    std::string fbID;
    std::int32_t score = 0;
    std::string playername;  // the owner's "displayname"
};

}  // namespace sugarloop
