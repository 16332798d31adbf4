#pragma once

#include <string_view>

#include "platform/Component.h"

namespace sugarloop {

// On the board object: the end of the slide-in starts play.
class GameFieldAnim : public Component {
public:
    void EndAnimGamField();
    bool HandleMessage(std::string_view message) override;
};

}  // namespace sugarloop
