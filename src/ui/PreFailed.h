#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace sugarloop {

class Image;

// The offer to go on after running out: the price, what it buys (moves or seconds) and which
// of the two goals (the level's goal, the one-star score) are reached. Filled when it opens.
class PreFailed : public Component {
public:
    // The buy button's picture: [0] on a moves level, [1] on a time level.
    std::array<std::string, 2> buyButtons{"booster_extra_moves", "booster_extra_time"};
    Image* buyButton = nullptr;
    int FailedCost = 0;

    void OnEnable() override;
};

}  // namespace sugarloop
