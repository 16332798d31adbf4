#pragma once

#include "platform/Component.h"

namespace sugarloop {

// Starts the loading screen's work when its object is shown.
class LoadingData : public Component {
public:
    void OnEnable() override;
};

}  // namespace sugarloop
