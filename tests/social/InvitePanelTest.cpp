/*
 * Drives the invite panel with taps and drags over a scripted network and checks what it shows and
 * sends. Open queues the reply before it activates the panel, because the panel asks for the
 * friends when it is opened. Frames then steps the world and polls the network and the pictures,
 * which carries the answers back to the panel. Tests read the rows from listInvites and the sent
 * invitations from the network's record. The login callback only counts its calls, so a test sees
 * that a login was started without one taking place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScriptedPictureDownloader.h"
#include "platform/ScriptedSocialNetwork.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"
#include "social/FBManager.h"
#include "social/ListItemInvite.h"
#include "ui/InvitePanel.h"
#include "ui/LevelsMap.h"
#include "ui/ScrollList.h"

namespace sugarloop {
namespace {

// The invite panel as the game builds it, over a scripted network that has the player logged in,
// tapped as a player would.
class InvitePanelTest : public ::testing::Test {
protected:
    // The event system is there to turn queued presses into taps, and the canvas exists before the
    // panel is built. The saved login is set before the build, so the panel finds the player
    // logged in from the start.
    InvitePanelTest() {
        world.CreateObject("EventSystem").AddComponent<UIEventSystem>();
        world.CreateObject("CanvasGlobal");
        network.SetSavedLogin({"100000000000001", "token", {}});
        panel = &InvitePanel::Build(world, network, &pictures, [this] { ++logins; });
        Frames(1);
    }

    // The id follows from the index, so a test can work out which friend belongs at any position
    // of the list or of a batch.
    static std::string FriendId(int i) { return std::to_string(200000000000000LL + i); }

    // A reply of the Graph API with `count` friends, each with a picture address.
    static std::string Friends(int count) {
        nlohmann::json data = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            data.push_back({{"id", FriendId(i)}, {"name", "Friend " + std::to_string(i)},
                            {"picture", {{"data", {{"url", "https://pictures.example/" + std::to_string(i)}}}}}});
        }
        return nlohmann::json{{"data", data}}.dump();
    }

    // The polls come after the step, so a request made during a step can be answered in the same
    // frame, and the panel's next update sees the result.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(1 / 60.0f);
            network.Poll();
            pictures.Poll();
        }
    }

    // Opens the panel with this reply to the invitable friends request.
    void Open(const std::string& reply) {
        network.QueueGraph("me/invitable_friends", SocialResult::Reply(reply));
        Panel().SetActive(true);
        Frames(3);
    }

    GameObject& Panel() { return panel->gameObject(); }
    GameObject* Part(std::string_view path) { return Panel().Find(path); }

    // Press and release go into separate frames, so that the press is handled before the finger
    // lifts. The tap goes to a point on the canvas, so the object must be in sight and uncovered
    // there. The second frame after the release lets the effects of the tap settle.
    void Tap(GameObject& object) {
        const Vector3 at = object.GetComponent<RectTransform>()->CanvasRect().Center();
        world.input.QueuePress(at.x, at.y);
        Frames(1);
        world.input.QueueRelease(at.x, at.y);
        Frames(2);
    }
    void Tap(std::string_view path) { Tap(*Part(path)); }
    void TapEntry(size_t i) { Tap(panel->listInvites.at(i)->gameObject()); }

    std::string SelectAllPicture() { return Part("Image/SelectAll/Box")->GetComponent<Image>()->sprite; }
    size_t Selected() {
        size_t on = 0;
        for (const auto& entry : panel->listInvites) on += entry->IsSelected() ? 1 : 0;
        return on;
    }

    World world{7};
    ScriptedSocialNetwork network;
    ScriptedPictureDownloader pictures;
    FBManager* panel = nullptr;
    int logins = 0;
};

TEST_F(InvitePanelTest, SelectedFriendsAreInvitedFiftyAtATimeEachBatchAfterTheLastIsAnswered) {
    Open(Friends(120));
    ASSERT_EQ(panel->listInvites.size(), 120u);
    Tap("Image/SelectAll");
    EXPECT_EQ(Selected(), 120u);
    // Requests now stay open until the test answers them, which is what makes the waiting between
    // batches visible.
    network.holdAppRequests = true;
    Tap("Image/Invite");

    const std::vector<size_t> batches{50, 50, 20};
    size_t sent = 0;
    for (size_t batch = 0; batch < batches.size(); ++batch) {
        Frames(5);
        // Five frames have passed with the last batch unanswered or just answered. One request
        // more than the batch index shows that the next batch went out, and that no later one went
        // with it.
        ASSERT_EQ(network.appRequests.size(), batch + 1) << "a batch goes out only once the one before is answered";
        const SocialAppRequest& request = network.appRequests[batch];
        ASSERT_EQ(request.recipients.size(), batches[batch]);
        // Recipients keep the order of the list: the second batch starts at friend 50 and the
        // third at friend 100, with the last 20 of the 120.
        for (size_t k = 0; k < request.recipients.size(); ++k) EXPECT_EQ(request.recipients[k], FriendId(static_cast<int>(sent + k)));
        sent += request.recipients.size();
        EXPECT_EQ(request.message, "Let's Play this Great Fun Game!");
        EXPECT_EQ(request.title, "Sugarloop");
        EXPECT_EQ(request.data, "");
        // A cancelled or failed request moves on as a sent one does.
        const SocialResult answers[] = {SocialResult::Reply("{}"), SocialResult::Cancelled(), SocialResult::Error("refused")};
        // The three answers are a success, a cancellation and an error, one for each batch. The
        // request above is not used after this call, since an answer can lead to a new entry in
        // the list it refers to.
        ASSERT_TRUE(network.AnswerAppRequest(answers[batch]));
    }
    Frames(5);
    // The error that answers the last batch neither repeats it nor starts a fourth.
    EXPECT_EQ(network.appRequests.size(), 3u);
}

TEST_F(InvitePanelTest, NobodySelectedSendsNothing) {
    Open(Friends(4));
    Tap("Image/Invite");
    Frames(3);
    EXPECT_TRUE(network.appRequests.empty());
}

TEST_F(InvitePanelTest, SelectAllFollowsTheTicks) {
    Open(Friends(3));
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Unchecked);
    EXPECT_EQ(SelectAllPicture(), "select_none");
    Tap("Image/SelectAll");
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Checked);
    EXPECT_EQ(SelectAllPicture(), "select_all");
    // Two of three ticks remain, so the state is neither Checked nor Unchecked. Ticking the row
    // again restores Checked without the select all box being touched.
    TapEntry(1);
    EXPECT_FALSE(panel->listInvites[1]->IsSelected());
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Partial);
    EXPECT_EQ(SelectAllPicture(), "select_some");
    TapEntry(1);
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Checked);
    // From Partial select all ticks everyone; from Checked it unticks everyone.
    TapEntry(0);
    Tap("Image/SelectAll");
    EXPECT_EQ(Selected(), 3u);
    Tap("Image/SelectAll");
    EXPECT_EQ(Selected(), 0u);
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Unchecked);
    // Ticking them one by one ends Checked too.
    for (size_t i = 0; i < 3; ++i) TapEntry(i);
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Checked);
}

TEST_F(InvitePanelTest, SelectAllOnAnEmptyListIsCheckedWithNobodySelected) {
    Open(Friends(0));
    Tap("Image/SelectAll");
    // The box follows the tap even with no rows. What gets invited depends on the ticked rows, so
    // the tap on Invite still sends nothing.
    EXPECT_EQ(panel->tglStateSlctAll, ToggleState::Checked);
    Tap("Image/Invite");
    Frames(3);
    EXPECT_TRUE(network.appRequests.empty());
}

TEST_F(InvitePanelTest, OpeningShowsTheLoadingUntilTheListArrivesAndStopsTheMap) {
    // The flag is static and shared by the tests, so it is set here to make sure that the false
    // below comes from opening the panel.
    LevelsMap::scrollingEnabled = true;
    Panel().SetActive(true);
    Frames(2);
    // No reply is queued, so the request stays open and the loading sign remains for the checks
    // that follow.
    EXPECT_EQ(network.graphQueries, std::vector<std::string>{"me/invitable_friends?limit=150"});
    EXPECT_TRUE(Part("Image/Loading")->activeSelf());
    EXPECT_FALSE(Part("Image/Friends")->activeSelf());
    EXPECT_FALSE(Part("Image/Login")->activeSelf());
    EXPECT_TRUE(Part("Image/Logout")->activeSelf());
    EXPECT_EQ(Part("Image/Info")->GetComponent<Text>()->text, "Already Logged In.");
    EXPECT_FALSE(LevelsMap::scrollingEnabled);
    // Just past the time the notice is shown for; the extra tenth of a second avoids a check right
    // on the limit.
    world.Advance(FBManager::infoSeconds + 0.1f);
    EXPECT_FALSE(Part("Image/Info")->activeSelf());
    Tap("Image/Close");
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_TRUE(LevelsMap::scrollingEnabled);
}

TEST_F(InvitePanelTest, LoggedOutThePanelStartsTheLoginAfterASecond) {
    network.LogOut();
    Panel().SetActive(true);
    Frames(2);
    EXPECT_TRUE(Part("Image/Login")->activeSelf());
    EXPECT_FALSE(Part("Image/Invite")->activeSelf());
    EXPECT_EQ(logins, 0);
    // Sixty frames of 1/60 second make the second the panel waits. With the two frames before, the
    // login has started once and is not started again.
    Frames(60);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(network.graphQueries.empty());
    EXPECT_TRUE(panel->listInvites.empty());
}

// The dialogs are on the canvas before the panel is built, so a panel simply added at the end
// would cover them. Later children are drawn over earlier ones, and the expected order puts the
// invite panel first and the account picker on top.
TEST(InvitePanelOrderTest, TheLoginDialogsShowOverThePanel) {
    World world{7};
    GameObject& canvas = world.CreateObject("CanvasGlobal");
    world.CreateObject("AccountPicker", &canvas);
    world.CreateObject("SocialLoading", &canvas);
    ScriptedSocialNetwork network;
    InvitePanel::Build(world, network, nullptr, nullptr);
    std::vector<std::string> order;
    for (const GameObject* panel : canvas.Children()) order.push_back(panel->name);
    EXPECT_EQ(order, (std::vector<std::string>{"FacebookInviteMenu", "SocialLoading", "AccountPicker"}));
}

TEST_F(InvitePanelTest, LogoutEmptiesTheList) {
    Open(Friends(3));
    Tap("Image/Logout");
    Frames(1);
    EXPECT_FALSE(network.IsLoggedIn());
    EXPECT_TRUE(panel->listInvites.empty());
    // The row objects have to go as well as the list entries, or old rows would remain on the
    // screen beside those of the next load.
    EXPECT_TRUE(Part("Image/Friends/Rows")->Children().empty());
    EXPECT_TRUE(Part("Image/Login")->activeSelf());
}

// What a damaged reply leaves: the friends that can be invited, the others left out.
struct BadReply {
    const char* name;
    std::string reply;
    std::vector<std::string> ids;
};

class InvitePanelBadReplyTest : public InvitePanelTest, public ::testing::WithParamInterface<BadReply> {};

// Even with no usable friend, the loading sign has to give way to the list, so a damaged reply
// cannot leave the panel waiting. The ids are compared in order, as they came in the reply.
TEST_P(InvitePanelBadReplyTest, ShowsWhatItCan) {
    Open(GetParam().reply);
    std::vector<std::string> ids;
    for (const auto& entry : panel->listInvites) ids.push_back(entry->fId);
    EXPECT_EQ(ids, GetParam().ids);
    EXPECT_FALSE(Part("Image/Loading")->activeSelf());
    EXPECT_TRUE(Part("Image/Friends")->activeSelf());
}

// In the last row only the id decides whether a friend is kept. The number 42 becomes the text
// "42", and a name or picture of the wrong kind is passed over. A missing id, a null, an object as
// id and the bare 3 are left out, which leaves 7, 42 and 8.
INSTANTIATE_TEST_SUITE_P(
    Replies, InvitePanelBadReplyTest,
    ::testing::Values(BadReply{"NotJson", "{\"data\": [", {}}, BadReply{"NoData", R"({"error": "x"})", {}},
                      BadReply{"DataNotAList", R"({"data": 5})", {}}, BadReply{"JsonList", "[1, 2]", {}},
                      BadReply{"MissingAndOddIds",
                               R"({"data": [{"name": "No id"}, {"id": "7", "name": 12}, 3, {"id": null}, {"id": 42, "picture": "x"},
                                            {"id": {"a": 1}}, {"id": "8", "picture": {"data": {"url": 5}}}]})",
                               {"7", "42", "8"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvitePanelTest, AFriendWhosePictureFailsKeepsTheTemplatePicture) {
    // Only the first friend's address is known to the downloader. The second friend's download
    // fails, and the row keeps its name and the picture it was made with.
    pictures.sprites["https://pictures.example/0"] = "picture_1";
    Open(Friends(2));
    Frames(2);
    EXPECT_EQ(panel->listInvites[0]->imgPic->sprite, "picture_1");
    EXPECT_EQ(panel->listInvites[1]->imgPic->sprite, "avatar_default");
    EXPECT_EQ(panel->listInvites[1]->txtName->text, "Friend 1");
}

TEST_F(InvitePanelTest, AnAnswerToAnEarlierLoadIsNotShown) {
    Panel().SetActive(true);
    Frames(1);
    // The first request stays unanswered; the panel reopened asks again and gets two friends.
    network.QueueGraph("me/invitable_friends", SocialResult::Reply(Friends(2)));
    // Loads again without closing the panel, so two loads have been started and only the answer to
    // the newer one may fill the list.
    panel->LoadInvitableFriends();
    Frames(3);
    // This reply has five friends so that it can be told from the newer load's two: a list of five
    // would mean that it had been taken up.
    network.QueueGraph("me/invitable_friends", SocialResult::Reply(Friends(5)));
    Frames(3);
    EXPECT_EQ(panel->listInvites.size(), 2u);
}

TEST_F(InvitePanelTest, TheListScrollsUnderTheFingerWithoutTickingARow) {
    Open(Friends(20));
    GameObject& list = *Part("Image/Friends");
    const Rect area = list.GetComponent<RectTransform>()->CanvasRect();
    size_t shown = 0;
    // Rows outside the list's area are switched off, not just covered, so the active ones are the
    // rows in sight.
    for (const auto& entry : panel->listInvites) shown += entry->gameObject().activeSelf() ? 1 : 0;
    EXPECT_GT(shown, 2u);
    EXPECT_LT(shown, 20u) << "rows below the list are hidden";
    const Vector3 from = area.Center();
    world.input.QueuePress(from.x, from.y);
    Frames(1);
    // The finger moves up in ten steps of 30, one in each frame, so the list sees a drag of 300
    // and not a single jump.
    for (int step = 1; step <= 10; ++step) {
        world.input.QueueMove(from.x, from.y - 30.0f * static_cast<float>(step));
        Frames(1);
    }
    world.input.QueueRelease(from.x, from.y - 300);
    Frames(2);
    // The drag starts and ends with a press and a release over the list, yet it must not count as
    // a tap on a row.
    EXPECT_EQ(Selected(), 0u);
    // The bound lies below the 300 of the drag, so up to 50 may go by without moving the list.
    // That is still far enough to take the first row out of sight.
    EXPECT_GT(list.GetComponent<ScrollList>()->Scrolled(), 250.0f);
    EXPECT_FALSE(panel->listInvites[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace sugarloop
