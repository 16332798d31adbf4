#pragma once

namespace sugarloop {

class AccountPicker;
class DeviceLoginPanel;
class GameObject;
class NativeDialogs;
class NetworkReachability;
class PictureDownloader;
class SocialController;
class UISettingsMap;
class World;

// What the social login shows: the login and logout buttons of the map and the settings panel
// (kept by UISettingsMap), the loading indicator of a synchronisation, and the login dialogs of
// the two networks (the account picker of the embedded one, the device code of the Graph one).
class SocialPanels {
public:
    // After the map and the menus are built; wires the buttons and the indicator to `social`.
    static UISettingsMap& Build(World& world, SocialController& social, NetworkReachability& network, NativeDialogs& dialogs);
    static AccountPicker& BuildAccountPicker(World& world, PictureDownloader& pictures, const char* graphUrl);
    static DeviceLoginPanel& BuildDeviceLogin(World& world);
};

}  // namespace sugarloop
