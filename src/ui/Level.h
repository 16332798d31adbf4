#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class GameObject;
class Text;

// A level button of the grid variant of level selection: open once the level before it has a
// best score, showing its number and its stars ("Star1" ... "Star3" children).
class Level : public Component {
public:
    int number = 1;
    Handle<Text> label;
    // Shown while the level is locked.
    Handle<GameObject> lockimage;

    void Start() override;
};

}  // namespace sugarloop
