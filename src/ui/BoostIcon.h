#pragma once

#include "level/BoostType.h"
#include "platform/Component.h"

namespace sugarloop {

// A booster button: its kind and whether a pre-level booster is ticked.
class BoostIcon : public Component {
public:
    BoostIcon() = default;
    explicit BoostIcon(BoostType type) : type(type) {}

    BoostType type = BoostType::None;
    bool check = false;
};

}  // namespace sugarloop
