#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Text;

// The best-score slot: the stored best score of the level about to be played.
class Offlineleadboard : public Component {
public:
    Handle<Text> label;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sugarloop
