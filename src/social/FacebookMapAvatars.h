#pragma once

#include <cstdint>
#include <string>

#include "platform/Handle.h"

namespace sugarloop {

class GameObject;

// One avatar standing on the map.
struct FacebookMapAvatars {
    Handle<GameObject> avatar;
    std::int32_t positions = 0;  // the level it stands at
    std::string fbid;
};

}  // namespace sugarloop
