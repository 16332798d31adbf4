#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace sugarloop {

// The picture behind the board: one per thirty levels (1-30 the first, 31-60 the second, ...).
class Background : public Component {
public:
    std::vector<std::string> pictures{"game_background"};

    void OnEnable() override;
    // The picture of a level; levels past the last group keep the last picture.
    std::string PictureFor(int level) const;
};

}  // namespace sugarloop
