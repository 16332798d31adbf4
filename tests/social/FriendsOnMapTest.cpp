/*
 * Checks how friends appear on the level map, how logout removes them, when the menu's login
 * button shows, and what is left of a damaged friends reply. Players are seeded in the cloud
 * first, then the game opens and a login with a scripted reply runs the synchronisation, which
 * places an avatar for friends that have a cloud record. The tests compare avatar positions with
 * the level markers and look at the requested pictures. The parameterised part feeds replies of
 * the wrong shape through the same path.
 */
#include <set>

#include "social/FriendAvatar.h"
#include "social/FriendsFixture.h"

namespace sugarloop {
namespace {

using FriendsOnMap = FriendsFixture;

constexpr const char* juno = "100000000000003";
constexpr const char* oskar = "100000000000004";
constexpr const char* priya = "100000000000005";
constexpr const char* felix = "100000000000008";
// The scripted pictures answer only for an address that matches exactly, so this has to equal the
// address requested for the player's own picture.
const std::string ownPicture = "https://graph.example/" + std::string(FriendsFixture::ada) + "/picture?type=large";

TEST_F(FriendsOnMap, FriendsStandAboveTheirLevelsAndThePlayerAndLevelZeroStandOffTheMap) {
    SeedPlayer(ada, "Ada", "6");
    SeedPlayer(juno, "Juno", "3");
    SeedPlayer(oskar, "Oskar", "3");
    SeedPlayer(priya, "Priya", "0");
    SeedPlayer(felix, "Felix", "200");
    // Ids that contain a friend's id are not friends.
    SeedPlayer(std::string(juno) + "7", "Stranger", "2");
    // The first stranger's id contains Juno's id and this one is contained in it, so a match by
    // part of the text in either direction would put a stranger on the map.
    SeedPlayer(std::string(juno).substr(1), "Stranger", "2");
    OpenFriendsGame();
    // Only these two addresses give a picture. Oskar's is left out on purpose, so its download
    // fails.
    pictures.sprites = {{ownPicture, "picture_ada"}, {"https://pics.example/juno.png", "picture_juno"}};
    LogInWithFriends(FriendsReply({{juno, "https://pics.example/juno.png"},
                                   {oskar, "https://pics.example/oskar-gone.png"},
                                   {priya, "not an address"},
                                   {felix, ""}}));

    // Hidden avatars are counted as well: Ada, Priya and Felix have one, although it is inactive
    // and off the map.
    ASSERT_EQ(MapAvatars().size(), 5u) << "the player and four friends, no stranger";
    const Vector3 offMap{1000, 0.8f, 0};
    // Felix is beyond the map's last level: no marker to stand on either.
    for (const char* id : {ada, priya, felix}) {
        const FacebookMapAvatars* placed = AvatarOf(id);
        ASSERT_NE(placed, nullptr) << id;
        const Vector3 at = placed->avatar->Position();
        EXPECT_NEAR(at.x, offMap.x, 0.01f) << id;
        EXPECT_NEAR(at.y, offMap.y, 0.01f) << id;
        EXPECT_FALSE(placed->avatar->activeSelf()) << id << ": hidden, as off the map may be in sight beside it";
    }
    EXPECT_EQ(AvatarOf(priya)->positions, 0);

    // Both friends of level 3 stand 0.8 markers' heights over it, side by side.
    const Vector3 marker = MarkerPosition(3);
    // Canvas y grows downwards, so standing above the marker means subtracting the lift from its
    // y.
    const float lift = 0.8f * LevelsMap::Instance->markerSize;
    const Vector3 first = AvatarOf(juno)->avatar->Position();
    const Vector3 second = AvatarOf(oskar)->avatar->Position();
    // The order in which the two friends are placed is not fixed, so the nearer one is taken as
    // the middle one. The distance check below then puts the other exactly one spacing to the
    // side.
    EXPECT_NEAR(std::min(std::abs(first.x - marker.x), std::abs(second.x - marker.x)), 0, 0.01f) << "one stands in the middle";
    EXPECT_NEAR(first.y, marker.y - lift, 0.01f);
    EXPECT_NEAR(second.y, marker.y - lift, 0.01f);
    EXPECT_NEAR(std::abs(second.x - first.x), social->avatarSpacing, 0.01f);
    for (const char* id : {juno, oskar}) {
        const GameObject* onMap = AvatarOf(id)->avatar.Get();
        EXPECT_EQ(onMap->Parent(), LevelsMap::Instance->FriendsLayer()) << "scrolled with the map";
        // The neighbour's shift to the side must not push an avatar past the left or right edge of
        // the canvas.
        const Rect shown = onMap->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GT(shown.x, 0);
        EXPECT_LT(shown.x + shown.width, RectTransform::ReferenceWidth);
    }

    // Pictures: the player's own and Juno's arrived; Oskar's failed and keeps the default.
    EXPECT_EQ(PictureIn(*AvatarOf(ada)->avatar, "Icon"), "picture_ada");
    EXPECT_EQ(PictureIn(*AvatarOf(juno)->avatar, "Icon"), "picture_juno");
    EXPECT_EQ(PictureIn(*AvatarOf(oskar)->avatar, "Icon"), "avatar_default");
    // A failed address is asked for again up to the limit and then given up, which leaves the
    // default picture in place.
    EXPECT_EQ(std::count(pictures.requested.begin(), pictures.requested.end(), "https://pics.example/oskar-gone.png"),
              FacebookManager::pictureAttempts);
    EXPECT_TRUE(InitScript::Instance->fbImage->gameObject().Parent()->activeSelf()) << "the player's picture frame shows";
}

TEST_F(FriendsOnMap, LogoutTakesTheAvatarsAndTheFriendsAway) {
    SeedPlayer(juno, "Juno", "4");
    OpenFriendsGame();
    LogInWithFriends(FriendsReply({{juno, "https://pics.example/juno.png"}}));
    ASSERT_EQ(MapAvatars().size(), 2u) << "Juno and the player's own, off the map";
    ASSERT_EQ(friends->listfrinds.size(), 1u);

    social->FBLogout();
    // The logout is given frames to run through, since the avatars are objects in the world and
    // are looked up there again below.
    Frames(30);
    EXPECT_TRUE(MapAvatars().empty());
    EXPECT_TRUE(social->mapAvatars.empty());
    EXPECT_TRUE(friends->listfrinds.empty());
    EXPECT_TRUE(social->Friends.empty());
    EXPECT_FALSE(InitScript::Instance->fbImage->gameObject().Parent()->activeSelf());
    // The picture's name is static and would outlive this world, so the logout has to empty it as
    // well as hide the frame.
    EXPECT_TRUE(InitScript::profilePic->empty());
}

TEST_F(FriendsOnMap, TheMenuButtonShowsOnlyWhileALoginIsPossible) {
    reachability.reachable = false;
    OpenFriendsGame();
    EXPECT_FALSE(friends->menuButton->activeSelf()) << "offline";
    CloseGame();

    reachability.reachable = true;
    OpenFriendsGame();
    EXPECT_TRUE(friends->menuButton->activeSelf());
    LogInWithFriends(FriendsReply({}));
    EXPECT_FALSE(friends->menuButton->activeSelf()) << "logged in";
    CloseGame();

    // No login is scripted for this third start: the one made in the second game was saved and is
    // taken up again when the game opens.
    OpenFriendsGame();
    EXPECT_FALSE(friends->menuButton->activeSelf()) << "started with the saved login";
}

// Entries counts what the friends list keeps, even without a usable id. Avatars need a matching
// cloud record too, so the second number can be much smaller, as with 1000 entries and one avatar.
struct BadReply {
    const char* name;
    std::string reply;
    size_t entries;        // friend entries made
    size_t friendsOnMap;   // avatars besides the player's own
};

// The number is appended without padding, so friend 7 is 20000007 and friend 999 is 2000000999.
// The test seeds cloud records for exactly these two.
std::string ManyFriends(int count) {
    std::vector<std::pair<std::string, std::string>> friends;
    for (int k = 0; k < count; ++k) friends.emplace_back("2000000" + std::to_string(k), "https://pics.example/" + std::to_string(k));
    return FriendsFixture::FriendsReply(friends);
}

class BadFriendsReply : public FriendsFixture, public ::testing::WithParamInterface<BadReply> {};

// The map shows what it can of a friends reply that is not what was asked for, and nothing breaks.
TEST_P(BadFriendsReply, ShowsWhatItCan) {
    const BadReply& c = GetParam();
    SeedPlayer(juno, "Juno", "3");
    SeedPlayer("2000000" + std::to_string(7), "Seven", "2");
    // In the row with a thousand friends this one comes last, beyond the first hundred that are
    // asked for, so only Seven is expected on the map.
    SeedPlayer("2000000" + std::to_string(999), "Last", "5");
    OpenFriendsGame();
    LogInWithFriends(c.reply);

    EXPECT_EQ(friends->listfrinds.size(), c.entries);
    const size_t shown = MapAvatars().size();
    const bool anyFriend = !social->FriendIds().empty();
    // The player's own avatar is placed only when there is at least one friend id to ask the cloud
    // for. MissingIds therefore gives 1 + 1 = 2 avatars, and NotJson gives none.
    EXPECT_EQ(shown, c.friendsOnMap + (anyFriend ? 1 : 0)) << "the player's own record stands off the map";
    for (const FacebookMapAvatars& placed : social->mapAvatars) {
        EXPECT_TRUE(placed.fbid == ada || placed.fbid == juno || placed.fbid.rfind("2000000", 0) == 0) << placed.fbid;
    }
    // A set, because a failed picture is requested several times under the same address. The one
    // on top of the limit is the player's own picture.
    const std::set<std::string> asked(pictures.requested.begin(), pictures.requested.end());
    EXPECT_LE(asked.size(), SocialController::maxFriendIds + 1) << "pictures of the player and the first friends only";
    EXPECT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 1) << "the synchronisation went through";
}

// Some ids hold pattern signs: if ".*" reached a query as a pattern, it would match the seeded
// players, yet that row expects no friend. In the last row the pictures are of the wrong kind but
// the ids are good, so both friends still get an avatar.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadFriendsReply,
    ::testing::Values(
        BadReply{"MissingIds", R"({"data":[{"picture":{"data":{"url":"https://pics.example/x"}}},{"id":"100000000000003"}]})", 2, 1},
        BadReply{"OnlyMissingIds", R"({"data":[{"picture":{}},{"id":null},{"id":""}]})", 3, 0},
        BadReply{"DuplicateIds", R"({"data":[{"id":"100000000000003"},{"id":"100000000000003"},{"id":"100000000000001"}]})", 3, 1},
        // All are kept; the map asks the cloud for the first hundred.
        BadReply{"AThousandFriends", ManyFriends(1000), 1000, 1},
        BadReply{"IdsThatAreNoDigits", R"({"data":[{"id":".*"},{"id":"1|2"},{"id":"100000000000003|.*"},{"id":{"x":1}},{"id":7}]})", 5, 0},
        BadReply{"NotJson", "<html>busy</html>", 0, 0},
        BadReply{"DataNotAList", R"({"data":"friends"})", 0, 0},
        BadReply{"EntriesNotObjects", R"({"data":[1,"x",null,[]]})", 0, 0},
        BadReply{"PictureFieldsOfTheWrongKind", R"({"data":[{"id":"100000000000003","picture":"x"},{"id":"2000000999","picture":{"data":[1]}}]})", 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sugarloop
