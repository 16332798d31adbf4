/*
 * Follows a won level's share from the win panel's button to the post that reaches the social
 * network. The fixture wires the profile, the controller and the manager to scripted services, so
 * a test sets up login and connection first, opens the panel, and then reads the recorded posts
 * and dialogs. Buttons and share action are checked separately, because the action must also
 * refuse when called without its button.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/RecordingNativeDialogs.h"
#include "platform/ScriptedReachability.h"
#include "platform/ScriptedSocialNetwork.h"
#include "social/FacebookManager.h"
#include "social/SocialController.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/MenuFixture.h"

namespace sugarloop::testing {
namespace {

// The share of a won level, from the win panel through the profile's share action.
class WinPanelShare : public MenuFlow {
protected:
    WinPanelShare() {
        CanvasGlobalUI::Instance->network = &reachability;
        profile->network = &reachability;
        profile->dialogs = &dialogs;
        social = &world().CreateObject("SocialController").AddComponent<SocialController>();
        auto& facebook = world().CreateObject("FacebookManager").AddComponent<FacebookManager>(network, reachability, nullptr);
        facebook.sharePageUrl = "https://sugarloop.example/share";
        facebook.sharePictureUrl = "https://sugarloop.example/share.png";
        // The profile's hook leads to the manager created above; the reference is captured, so
        // that component has to outlive each call of the hook.
        profile->shareLevel = [&facebook] { facebook.Share(); };
        // The level number and the score below reappear in the expected post, "Completed Level 7
        // with score of 4321!".
        world().Prefs().SetInt("OpenLevel", 7);
        level().Score = 4321;
    }

    void LogIn() {
        network.SetSavedLogin({"100000000000001", "token", {}});
        social->SetLoggedIn(true);
    }

    GameObject& WinButton(std::string_view name) { return *Panel("MenuComplete")->Find("Image/" + std::string(name)); }

    void OpenWinPanel() {
        Panel("MenuComplete")->SetActive(true);
        // One frame runs with the panel open before a test looks at its buttons, so login and
        // connection must be set before this call.
        world().Step(frame);
    }

    ScriptedSocialNetwork network;
    ScriptedReachability reachability;
    RecordingNativeDialogs dialogs;
    SocialController* social = nullptr;
};

TEST_F(WinPanelShare, TheShareButtonPostsTheLevelAndItsScore) {
    LogIn();
    OpenWinPanel();
    ASSERT_TRUE(WinButton("Share").activeSelf());
    EXPECT_TRUE(WinButton("Invite").activeSelf());
    WinButton("Share").GetComponent<Button>()->onClick();
    ASSERT_EQ(network.shares.size(), 1u);
    const SocialShareLink& post = network.shares[0];
    EXPECT_EQ(post.title, "Level Completed");
    EXPECT_EQ(post.description, "Completed Level 7 with score of 4321!");
    EXPECT_EQ(post.contentUrl, "https://sugarloop.example/share");
    EXPECT_EQ(post.pictureUrl, "https://sugarloop.example/share.png");
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(WinPanelShare, NotLoggedInNothingIsSharedAndTheButtonsHide) {
    OpenWinPanel();
    EXPECT_FALSE(WinButton("Share").activeSelf());
    EXPECT_FALSE(WinButton("Invite").activeSelf());
    // Called directly, since the button is hidden: the action itself has to hold back without a
    // login, and without a dialog.
    profile->Share();
    EXPECT_TRUE(network.shares.empty());
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(WinPanelShare, OfflineTheNativeMessageShowsAndNothingIsShared) {
    LogIn();
    // The player is logged in by now, so the missing connection alone accounts for the hidden
    // button and the message.
    reachability.reachable = false;
    OpenWinPanel();
    EXPECT_FALSE(WinButton("Share").activeSelf());
    profile->Share();
    EXPECT_TRUE(network.shares.empty());
    const std::vector<RecordingNativeDialogs::Dialog> expected{{"Network", "No Internet Access", false}};
    // Comparing the entire list also fails the test if the message is shown twice.
    EXPECT_EQ(dialogs.Shown(), expected);
}

}  // namespace
}  // namespace sugarloop::testing
