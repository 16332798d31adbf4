/*
 * Builds the login interface at run time and connects it to its components. Build creates
 * UISettingsMap, gives it the login and logout hooks, adds a button pair to the map view and the
 * settings panel where those are found, and hands social its loading panel. The two login dialogs
 * are built separately, and each returns its component to the caller. The callbacks hold
 * references to social and to these components, which must therefore outlive the buttons.
 */
#include "ui/SocialPanels.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "social/SocialController.h"
#include "ui/AccountPicker.h"
#include "ui/DeviceLoginPanel.h"
#include "ui/PanelActions.h"
#include "ui/UISettingsMap.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {

constexpr Vector3 centre{0.5f, 0.5f};

// Makes a panel under CanvasGlobal that starts hidden, so it has to be activated before it is
// seen.
GameObject& GlobalPanel(World& world, const char* name) {
    GameObject* canvas = world.Find("CanvasGlobal");
    GameObject& panel = world.CreateObject(name, canvas);
    panel.SetActive(false);
    return panel;
}

}  // namespace

UISettingsMap& SocialPanels::Build(World& world, SocialController& social, NetworkReachability& network, NativeDialogs& dialogs) {
    auto& buttons = world.CreateObject("UISettingsMap").AddComponent<UISettingsMap>(network, dialogs);
    // Clicks go to UISettingsMap first; these hooks are its way to social.
    buttons.login = [&social] { social.LoginToFacebook(); };
    buttons.logout = [&social] { social.FBLogout(); };
    // Puts both buttons on the same spot and stores them in the given handles, so UISettingsMap
    // can tell them apart. The click lambdas refer to the component itself and stay valid after
    // Build returns.
    const auto pair = [&](GameObject& parent, Vector3 at, float width, Handle<GameObject>& login, Handle<GameObject>& logout) {
        login = &UiNode::TextButton(world, "FacebookButton", parent, at, "button_blue", "Log in", [&buttons] { buttons.FB_LoginClick(); },
                                    width);
        logout = &UiNode::TextButton(world, "FacebookLogoutButton", parent, at, "button_orange", "Log out",
                                     [&buttons] { buttons.FBLogOut(); }, width);
    };
    GameObject* canvas = world.Find("Canvas");
    if (GameObject* map = canvas ? canvas->Find("MapView") : nullptr) {
        pair(*map, {-225, -462, 0}, 220, buttons.facebookButton, buttons.facebookLogoutButton);
    }
    if (GameObject* settings = world.Find("CanvasGlobal")->Find("Settings/Image")) {
        pair(*settings, {0, 95, 0}, 300, buttons.facebookButtonSettings, buttons.facebookLogoutButtonSettings);
    }
    buttons.FacebookInteractions(false);

    GameObject& loading = GlobalPanel(world, "SocialLoading");
    GameObject& card = UiNode::Card(world, loading, 260);
    UiNode::Picture(UiNode::Make(world, "Candy", card, centre, 110, 110, {0, -40, 0}), "loading_candy");
    UiNode::Caption(world, "Text", card, {0, 70, 0}, 520, "Connecting…", 40);
    // It gets the whole panel, not the card, so switching it takes the picture and text along.
    social.loadingImage = &loading;
    return buttons;
}

AccountPicker& SocialPanels::BuildAccountPicker(World& world, PictureDownloader& pictures, const char* graphUrl) {
    GameObject& panel = GlobalPanel(world, "AccountPicker");
    GameObject& card = UiNode::Card(world, panel, 900);
    UiNode::Caption(world, "Title", card, {0, -380, 0}, 560, "Log in as", 52);
    auto& picker = panel.AddComponent<AccountPicker>(pictures, graphUrl);
    // An empty area inside the local card, not that card itself: the title and the Cancel button
    // stay outside what the picker is given.
    picker.card = &UiNode::Make(world, "Players", card, centre, 600, 600, {0, -20, 0});
    UiNode::TextButton(world, "Cancel", card, {0, 360, 0}, "button_orange", "Cancel", [&picker] { picker.Cancel(); });
    return picker;
}

DeviceLoginPanel& SocialPanels::BuildDeviceLogin(World& world) {
    GameObject& panel = GlobalPanel(world, "DeviceLogin");
    GameObject& card = UiNode::Card(world, panel, 620);
    UiNode::Caption(world, "Title", card, {0, -230, 0}, 560, "Log in with a code", 48);
    UiNode::Caption(world, "Visit", card, {0, -150, 0}, 560, "Open this address:", 32);
    auto& device = panel.AddComponent<DeviceLoginPanel>();
    // Address and code start empty and are kept as handles; the lines around them are fixed text.
    device.address = &UiNode::Caption(world, "Address", card, {0, -95, 0}, 560, "", 30);
    UiNode::Caption(world, "Enter", card, {0, -20, 0}, 560, "and enter the code:", 32);
    device.code = &UiNode::Caption(world, "Code", card, {0, 60, 0}, 560, "", 64);
    UiNode::TextButton(world, "Cancel", card, {0, 220, 0}, "button_orange", "Cancel", [&device] { device.Cancel(); });
    return device;
}

}  // namespace sugarloop
