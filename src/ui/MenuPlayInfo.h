#pragma once

#include "platform/Component.h"

namespace sugarloop {

class Text;

// The level start panel's title and goal line, filled in for the chosen level as it opens.
class MenuPlayInfo : public Component {
public:
    Text* title = nullptr;
    Text* goal = nullptr;

    void OnEnable() override;
};

}  // namespace sugarloop
