#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace sugarloop {

// The picture beside the limit counter: [0] for a moves level, [1] for a time level.
class MovesLabel : public Component {
public:
    std::array<std::string, 2> sprites{"icon_limit_moves", "icon_limit_time"};

    void OnEnable() override { Show(); }
    // The HUD stays up between levels, so the picture follows the level in play.
    void Update() override { Show(); }

private:
    void Show();
};

}  // namespace sugarloop
