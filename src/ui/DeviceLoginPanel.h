#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Text;

// The login dialog of the Graph network: the code to enter and where to enter it, shown while
// the game waits for the player to approve on another device. Cancel gives up the wait.
class DeviceLoginPanel : public Component {
public:
    Handle<Text> code;
    Handle<Text> address;
    // Called when the player cancels while the panel is open.
    std::function<void()> cancelled;

    void Show(const std::string& userCode, const std::string& verificationUri);
    void Hide();
    // The cancel button.
    void Cancel();
};

}  // namespace sugarloop
