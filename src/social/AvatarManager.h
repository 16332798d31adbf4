#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Image;
class Text;

// A player's avatar on the map: the picture in its pin.
class AvatarManager : public Component {
public:
    AvatarManager() : Component(DataOnly{}) {}

    Handle<Image> icon;
    Handle<Text> playerLevel;
};

}  // namespace sugarloop
