#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "Version.h"

namespace sugarloop {

class Text;

// The settings panel's texts: the version of the game and, once the player is logged in, the
// cloud user's id.
class SettingMenu : public Component {
public:
    Handle<Text> versionNum;
    Handle<Text> userId;
    // The application's version text (scene setting).
    std::string version{Version};
    // The cloud user's object id while that user is authenticated, else empty (scene wiring).
    std::function<std::string()> cloudUserId;

    void OnEnable() override;
};

}  // namespace sugarloop
