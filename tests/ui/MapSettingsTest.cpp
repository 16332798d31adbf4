/*
 * Checks the settings panel: which Facebook buttons show, what clicks on them do and which texts
 * appear. UISettingsMap picks the login or the logout pair from the stored flag; a click needs the
 * network, and a logout also needs a yes in a dialog, before the callback runs. The panels are
 * built inactive, wired and then switched on, so the components wake with their fields already
 * set.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/RecordingNativeDialogs.h"
#include "platform/ScriptedReachability.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "ui/SettingMenu.h"
#include "ui/UISettingsMap.h"

namespace sugarloop {
namespace {

using Dialog = RecordingNativeDialogs::Dialog;

class FacebookButtons : public ::testing::Test {
protected:
    void Build(int storedLogin, bool facebookLoggedIn = false) {
        world.Prefs().SetInt(ProfileKeys::OnfirstLogin.name, storedLogin);
        social = &world.CreateObject("SocialController").AddComponent<SocialController>();
        social->SetLoggedIn(facebookLoggedIn);
        GameObject& panel = world.CreateObject("Settings");
        panel.SetActive(false);
        for (const char* name : {"Login", "Logout", "LoginSettings", "LogoutSettings"}) world.CreateObject(name, &panel);
        buttons = &panel.AddComponent<UISettingsMap>(network, dialogs);
        buttons->facebookButton = panel.Find("Login");
        buttons->facebookLogoutButton = panel.Find("Logout");
        buttons->facebookButtonSettings = panel.Find("LoginSettings");
        buttons->facebookLogoutButtonSettings = panel.Find("LogoutSettings");
        // Counting lambdas take the place of the real calls, so a test sees just whether a click
        // got through.
        buttons->login = [this] { ++logins; };
        buttons->logout = [this] { ++logouts; };
        panel.SetActive(true);
    }

    bool Shown(const char* name) const { return buttons->gameObject().Find(name)->activeSelf(); }

    World world;
    ScriptedReachability network;
    RecordingNativeDialogs dialogs;
    SocialController* social = nullptr;
    UISettingsMap* buttons = nullptr;
    int logins = 0;
    int logouts = 0;
};

struct PairCase {
    int stored;
    bool facebook;
};

class FacebookButtonPair : public FacebookButtons, public ::testing::WithParamInterface<PairCase> {};

TEST_P(FacebookButtonPair, TheStoredFlagPicksThePairWhateverFacebookSays) {
    Build(GetParam().stored, GetParam().facebook);
    const bool out = GetParam().stored == 1;
    EXPECT_EQ(Shown("Login"), !out);
    EXPECT_EQ(Shown("LoginSettings"), !out);
    EXPECT_EQ(Shown("Logout"), out);
    EXPECT_EQ(Shown("LogoutSettings"), out);
    // The argument is the opposite of what the stored flag says, and the buttons must not change.
    buttons->FacebookInteractions(!out);
    EXPECT_EQ(Shown("Logout"), out) << "the flag decides, not the caller's view";
}

// The four cases cross both flags, so the stored one is seen to decide alone.
INSTANTIATE_TEST_SUITE_P(States, FacebookButtonPair,
                         ::testing::Values(PairCase{0, false}, PairCase{0, true}, PairCase{1, false}, PairCase{1, true}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.stored) + (info.param.facebook ? "Facebook" : "NoFacebook"); });

TEST_F(FacebookButtons, LoginClicksAreDebounced) {
    Build(0);
    buttons->FB_LoginClick();
    buttons->FB_LoginClick();
    EXPECT_EQ(logins, 1);
    // Counted from the first click, the third comes after 0.2 seconds and the last after 0.35.
    // That the last one counts also shows that the ignored third click did not restart the 0.3
    // seconds, since it lies only 0.15 before.
    world.Advance(0.2f);
    buttons->FB_LoginClick();
    EXPECT_EQ(logins, 1) << "still within 0.3 seconds";
    world.Advance(0.15f);
    buttons->FB_LoginClick();
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(FacebookButtons, OfflineShowsTheNetworkMessageOnly) {
    // With this login both calls would otherwise ask about logging out; offline each ends in the
    // network message, so two equal dialogs are expected.
    Build(1, true);
    network.reachable = false;
    buttons->FB_LoginClick();
    buttons->FBLogOut();
    const std::vector<Dialog> expected(2, Dialog{"Network", "No Internet Access", false});
    EXPECT_EQ(dialogs.Shown(), expected);
    EXPECT_EQ(logins + logouts, 0);
}

TEST_F(FacebookButtons, LoggedInLoginButtonAsksBeforeLoggingOut) {
    Build(1, true);
    // The answer is queued first, as the result is read right after the click with no frame in
    // between.
    dialogs.QueueAnswer(false);
    buttons->FB_LoginClick();
    EXPECT_EQ(logouts, 0) << "cancelled";
    dialogs.QueueAnswer(true);
    buttons->FBLogOut();
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(logins, 0);
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[0], (Dialog{"Facebook Logout", "Are you sure!..Want to logout from Facebook?", true}));
}

struct MenuCase {
    bool facebook;
    const char* cloudId;
    const char* label;
};

class SettingsTexts : public ::testing::TestWithParam<MenuCase> {};

TEST_P(SettingsTexts, ShowVersionAndTheLoggedInUser) {
    const MenuCase& c = GetParam();
    World world;
    world.CreateObject("SocialController").AddComponent<SocialController>().SetLoggedIn(c.facebook);
    GameObject& panel = world.CreateObject("Settings");
    panel.SetActive(false);
    auto& version = world.CreateObject("Version", &panel).AddComponent<Text>("");
    // The old text makes the empty cases count: the menu has to overwrite it with an empty string
    // when the user is logged out or has no cloud id.
    auto& user = world.CreateObject("UserId", &panel).AddComponent<Text>("stale");
    auto& menu = panel.AddComponent<SettingMenu>();
    menu.versionNum = &version;
    menu.userId = &user;
    menu.version = "2.3.1";
    menu.cloudUserId = [id = std::string(c.cloudId)] { return id; };
    panel.SetActive(true);
    EXPECT_EQ(version.text, "Version - 2.3.1");
    EXPECT_EQ(user.text, c.label);
}

INSTANTIATE_TEST_SUITE_P(Users, SettingsTexts,
                         ::testing::Values(MenuCase{true, "aB3xY9", "User_ID : aB3xY9"}, MenuCase{true, "", ""},
                                           MenuCase{false, "aB3xY9", ""}),
                         [](const auto& info) {
                             // For an empty string the first character is the terminating zero, so
                             // *cloudId is false exactly when there is no id.
                             return std::string(info.param.facebook ? "LoggedIn" : "LoggedOut") + (*info.param.cloudId ? "WithCloudId" : "WithoutCloudId");
                         });

}  // namespace
}  // namespace sugarloop
