#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

// The music holder: element 0 plays on the map and in menus, element 1 in a level.
class MusicBase : public Component {
public:
    static WorldLocal<MusicBase*> Instance;

    std::vector<std::string> music{"music_map", "music_game"};

    void Awake() override;
    void OnDestroy() override;

    // Stops what plays and loops music[index].
    void Play(int index);

private:
    int musicToken = 0;
};

}  // namespace sugarloop
