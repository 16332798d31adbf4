#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Image;

// The panel that shows what a watched advertisement paid out.
class Reward : public Component {
public:
    // [0] gems, [1] lives.
    std::vector<std::string> sprites{"icon_gem", "icon_life"};
    Handle<Image> icon;

    void SetIconSprite(int i);
};

}  // namespace sugarloop
