/*
 * Drives the login dialog of the embedded social network with queued touches and checks what the
 * login call gets back. The fixture connects the two sides: the network asks for an account
 * through chooseAccount, the picker shows the list, and its choice goes back through the answer
 * callback. Nothing moves without Frames, which steps the world and then polls the network. LogIn
 * starts a request, and its result stays in answer until the next LogIn clears it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ManualCalendarClock.h"
#include "platform/MemoryPlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"
#include "platform/local/EmbeddedSocialNetwork.h"
#include "ui/AccountPicker.h"
#include "ui/SocialPanels.h"

namespace sugarloop {
namespace {

// The embedded network's login dialog over the shipped demo graph, tapped as a player would.
class AccountPickerTest : public ::testing::Test {
protected:
    AccountPickerTest()
        : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 24}),
          network(std::filesystem::path(SUGARLOOP_RESOURCE_DIR) / "social" / "demo-graph.json", prefs, calendar, world.pictures) {
        world.CreateObject("EventSystem").AddComponent<UIEventSystem>();
        world.CreateObject("CanvasGlobal");
        AccountPicker& picker = SocialPanels::BuildAccountPicker(world, network, EmbeddedSocialNetwork::graphUrl);
        // The picker is captured by reference, so it has to stay alive in the world for as long as
        // the network may ask. The callback is moved on because the picker answers later, after
        // this call has returned.
        network.chooseAccount = [&picker](const auto& accounts, auto answer) { picker.Show(accounts, std::move(answer)); };
        network.Init(nullptr, nullptr);
        Frames(1);
    }

    // The world steps before the network is polled, so a tap handled in a frame can reach the
    // network within that same frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(1 / 60.0f);
            network.Poll();
        }
    }

    GameObject* Picker() const { return world.Find("CanvasGlobal")->Find("AccountPicker"); }

    // Press and release are put in separate frames, as a real tap would be, and two more frames
    // let the answer travel back. The path is relative to the dialog.
    void Tap(std::string_view path) {
        const Vector3 at = Picker()->Find(path)->GetComponent<RectTransform>()->CanvasRect().Center();
        world.input.QueuePress(at.x, at.y);
        Frames(1);
        world.input.QueueRelease(at.x, at.y);
        Frames(2);
    }

    // An empty result means the dialog is still waiting for a choice, which is the normal outcome
    // of these two frames.
    std::optional<SocialResult> LogIn() {
        answer.reset();
        network.LogInWithReadPermissions({"public_profile", "user_friends"}, [this](const SocialResult& r) { answer = r; });
        Frames(2);
        return answer;
    }

    // The order matters: network is built from prefs, calendar and world.pictures, so it is
    // declared after them and destroyed before them.
    World world;
    MemoryPlayerPrefs prefs;
    ManualCalendarClock calendar;
    EmbeddedSocialNetwork network;
    std::optional<SocialResult> answer;
};

TEST_F(AccountPickerTest, TappingAPlayerLogsInAsThatPlayer) {
    EXPECT_FALSE(LogIn());
    ASSERT_TRUE(Picker()->activeSelf());
    const GameObject* tomas = Picker()->Find("Image/Players/Player100000000000002");
    ASSERT_NE(tomas, nullptr);
    EXPECT_FALSE(tomas->Find("Picture")->GetComponent<Image>()->sprite.empty()) << "the player's picture arrived";
    Tap("Image/Players/Player100000000000002");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Failed()) << answer->error << (answer->cancelled ? " cancelled" : "");
    ASSERT_TRUE(network.IsLoggedIn());
    EXPECT_EQ(network.CurrentAccessToken()->userId, "100000000000002");
    EXPECT_FALSE(Picker()->activeSelf());
}

TEST_F(AccountPickerTest, CancelOrClosingTheDialogIsACancelledLogin) {
    LogIn();
    Tap("Image/Cancel");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->cancelled);

    LogIn();
    // Hides the dialog without touching any of its buttons. The login must still be answered, or
    // the caller would wait forever.
    Picker()->SetActive(false);
    Frames(1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->cancelled);
    EXPECT_FALSE(network.IsLoggedIn());
    EXPECT_FALSE(LogIn()) << "a new login opens the dialog again";
    EXPECT_TRUE(Picker()->activeSelf());
}

}  // namespace
}  // namespace sugarloop
