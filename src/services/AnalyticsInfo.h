#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

// The level's news for analytics (the screens it shows, the levels it ends) and the menus' entry
// point for screen views. The first one created stays; a later one destroys its own scene object
// at once.
class AnalyticsInfo : public Component {
public:
    static WorldLocal<AnalyticsInfo*> instance;

    void Awake() override;
    void OnDestroy() override;

    void changeScreen(std::string_view newScreenName);

private:
    int screenToken = 0;
    int failedToken = 0;
    int endedToken = 0;
};

}  // namespace sugarloop
