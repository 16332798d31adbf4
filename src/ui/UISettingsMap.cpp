/*
 * Keeps the Facebook buttons in step with the stored login flag and handles presses on them. Login
 * news, subscribed to in Awake, and each enable lead to the same refresh. A login press passes the
 * debounce and the network check, then goes to the login flow or, with a session open, to the
 * logout question.
 */
#include "ui/UISettingsMap.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/NativeDialogs.h"
#include "platform/NetworkReachability.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/SocialEvents.h"

namespace sugarloop {

WorldLocal<UISettingsMap*> UISettingsMap::instance = nullptr;

UISettingsMap::~UISettingsMap() {
    // Another instance may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
    // The handler captures this, so it must leave the event before the object goes.
    if (subscribed) world().Events<SocialEvents>().loginChanged.Remove(loginToken);
}

void UISettingsMap::Awake() {
    instance = this;
    loginToken = world().Events<SocialEvents>().loginChanged.Add([this](bool loggedIn) { FacebookInteractions(loggedIn); });
    subscribed = true;
}

void UISettingsMap::OnEnable() { FacebookInteractions(Read(world().Prefs(), ProfileKeys::OnfirstLogin) == 1); }

// The login flow passes its own view of the login, but the stored flag decides: the buttons
// must match what the next start of the game will show.
void UISettingsMap::FacebookInteractions(bool /*fblogin*/) {
    const bool storedLogin = Read(world().Prefs(), ProfileKeys::OnfirstLogin) == 1;
    const auto show = [](const Handle<GameObject>& button, bool shown) {
        if (GameObject* object = button.Get()) object->SetActive(shown);
    };
    show(facebookButton, !storedLogin);
    show(facebookButtonSettings, !storedLogin);
    show(facebookLogoutButton, storedLogin);
    show(facebookLogoutButtonSettings, storedLogin);
}

bool UISettingsMap::Online() {
    if (network.IsReachable()) return true;
    dialogs.ShowMessage("Network", "No Internet Access");
    return false;
}

void UISettingsMap::FB_LoginClick() {
    if (clicking) return;
    clicking = true;
    // Started before the network check, so quick repeated presses while offline do not each open a
    // message.
    StartCoroutine("Debounce", Debounce());
    if (!Online()) return;
    // The buttons follow the stored flag, so the login button can be showing while a session is
    // open.
    if (SocialController::Instance && SocialController::Instance->IsLoggedIn()) {
        FBLogOut();
        return;
    }
    if (login) {
        login();
    } else {
        spdlog::info("map: Facebook login asked for, but no login flow is wired");
    }
}

Routine UISettingsMap::Debounce() {
    co_await WaitSeconds{0.3f};
    clicking = false;
}

void UISettingsMap::FBLogOut() {
    if (!Online()) return;
    // The answer may come after this object is gone, hence the handle instead of a captured this.
    dialogs.ShowYesNo("Facebook Logout", "Are you sure!..Want to logout from Facebook?", [done = Handle<UISettingsMap>(this)](bool yes) {
        UISettingsMap* self = done.Get();
        if (!yes || !self) return;
        if (self->logout) {
            self->logout();
        } else {
            spdlog::info("map: Facebook logout asked for, but no logout flow is wired");
        }
    });
}

}  // namespace sugarloop
