#pragma once

#include "platform/Component.h"

namespace sugarloop {

// The number on a level marker: the marker ("Level7") is the label's grandparent.
class MapLevelNumber : public Component {
public:
    void Start() override;
};

}  // namespace sugarloop
