#pragma once

#include <cstdint>
#include <string>

namespace sugarloop {

// A friend's reach on the map, as the friend's player record gives it.
struct FriendsOnMap {
    std::string fbID;
    std::int32_t level = 0;  // "UserLevels_"
};

}  // namespace sugarloop
