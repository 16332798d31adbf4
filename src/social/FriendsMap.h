#pragma once

#include "platform/WorldLocal.h"

namespace sugarloop {

class GameObject;

// What the friends' avatars ask of the level map, which ui/ draws: the marker of a level to stand
// on and the layer to stand in. The map registers itself as `Instance` once it wakes.
class FriendsMap {
public:
    static WorldLocal<FriendsMap*> Instance;

    // The marker object of a level, or null when the map has none for it.
    virtual GameObject* LevelMarker(int level) const = 0;
    // The layer of the scrolled map where friends' avatars stand.
    virtual GameObject* FriendsLayer() = 0;

protected:
    ~FriendsMap() = default;
};

}  // namespace sugarloop
