#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class GameObject;
class NativeDialogs;
class NetworkReachability;

// The Facebook login and logout buttons of the map and of the settings panel. Which pair shows
// follows the stored "OnfirstLogin" flag, not Facebook's own state.
class UISettingsMap : public Component {
public:
    static WorldLocal<UISettingsMap*> instance;

    UISettingsMap(NetworkReachability& network, NativeDialogs& dialogs) : network(network), dialogs(dialogs) {}
    ~UISettingsMap() override;

    Handle<GameObject> facebookButton;
    Handle<GameObject> facebookLogoutButton;
    Handle<GameObject> facebookButtonSettings;
    Handle<GameObject> facebookLogoutButtonSettings;
    // Debounce of the login button.
    bool clicking = false;
    // The login and logout flows (scene wiring by the social controller).
    std::function<void()> login;
    std::function<void()> logout;

    void Awake() override;
    void OnEnable() override;

    // Hides all four buttons, then shows the logout pair once a login has been stored and the
    // login pair otherwise.
    void FacebookInteractions(bool fblogin);
    void FB_LoginClick();
    void FBLogOut();

private:
    Routine Debounce();
    bool Online();

    NetworkReachability& network;
    NativeDialogs& dialogs;
    // The social controller's news of a login or logout, heard from Awake on.
    bool subscribed = false;
    int loginToken = 0;
};

}  // namespace sugarloop
