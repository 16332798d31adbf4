/*
 * Checks the friends' leaderboard on the level start panel. A test seeds players and scores in the
 * in-memory cloud, logs in with a scripted friends reply, then opens the panel for a level and
 * reads back the entries that LeadboardManager holds. The cloud also records its queries, which
 * lets a test tell a board that found nothing from one that never asked.
 */
#include "platform/Text.h"
#include "social/FriendsFixture.h"
#include "social/LeadboardObject.h"

namespace sugarloop {
namespace {

constexpr const char* juno = "100000000000003";
constexpr const char* oskar = "100000000000004";
constexpr const char* priya = "100000000000005";
constexpr const char* hana = "100000000000007";
constexpr const char* felix = "100000000000008";

class FriendsLeaderboard : public FriendsFixture {
public:
    // Opens the level start panel of `level`, as choosing it on the map does.
    void OpenStartPanel(int level) {
        // The level is written before the panel is activated, because opening the panel is what
        // starts the board for that level. The frames after it let the query and its answer
        // through.
        Write(prefs, ProfileKeys::OpenLevel, level);
        world->Find("CanvasGlobal")->Find("MenuPlay")->SetActive(true);
        Frames(3);
    }
    GameObject& LoginButton() const { return *LeadboardManager::Instance->fb_Button; }

    struct Shown {
        std::string place, name, score;
        float x = 0;
        bool visible = false;
    };
    // Hidden entries are copied too, with visible set to false, so a test can check the place and
    // position that a hidden entry still takes up.
    std::vector<Shown> Entries() const {
        std::vector<Shown> shown;
        for (const Handle<LeadboardObject>& entry : LeadboardManager::Instance->playerIconsList) {
            shown.push_back({entry->place->text, entry->playerName->text, entry->score->text, entry->gameObject().localPosition().x,
                             entry->gameObject().activeSelf()});
        }
        return shown;
    }
    // Counts the queries for level scores with a limit of five, which is the board's size. Score
    // queries with another limit, such as those of a synchronisation, are left out.
    size_t LeaderboardFinds() const {
        return static_cast<size_t>(std::count_if(cloud.finds.begin(), cloud.finds.end(), [](const CloudQuery& query) {
            return query.ClassName() == "FBUserScore" && query.LimitCount() == 5;
        }));
    }
};

const std::string allFriends = FriendsFixture::FriendsReply(
    {{juno, "https://pics.example/juno.png"}, {oskar, ""}, {priya, ""}, {hana, ""}, {felix, ""}});

TEST_F(FriendsLeaderboard, TheFiveBestOfThePlayerAndTheFriendsOnTheOpenedLevelBestFirst) {
    // The score of 99999 belongs to level 3 and would top the board if levels were mixed up. The
    // player is seeded as Ada but expected as Mira below, so the seeded name does not outlast the
    // login.
    SeedPlayer(ada, "Ada", "6", {{4, 700}, {3, 99999}});
    SeedPlayer(juno, "Juno", "6", {{4, 900}});
    SeedPlayer(oskar, "Oskar", "6", {{4, 150}});
    SeedPlayer(priya, "Priya", "6", {{4, 300}});
    SeedPlayer(hana, "Hana", "6", {{4, 200}});
    SeedPlayer(felix, "Felix", "6", {{4, 100}});
    // At 5000 points this player would come first if the query were not limited to the player and
    // the friends.
    SeedPlayer("100000000000009", "Stranger", "6", {{4, 5000}});
    OpenFriendsGame();
    pictures.sprites = {{"https://pics.example/juno.png", "picture_juno"}};
    LogInWithFriends(allFriends);
    OpenStartPanel(4);

    EXPECT_FALSE(LoginButton().activeSelf());
    const std::vector<Shown> shown = Entries();
    ASSERT_EQ(shown.size(), 5u) << "Felix's sixth best score is left out";
    const char* names[] = {"Juno", "Mira", "Priya", "Hana", "Oskar"};
    const char* scores[] = {"900", "700", "300", "200", "150"};
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].place, std::to_string(k + 1));
        EXPECT_EQ(shown[k].name, names[k]);
        EXPECT_EQ(shown[k].score, scores[k]);
        // Entries stand 160 apart from -250: the first at -250, the second at -90, the fifth at
        // 390.
        EXPECT_FLOAT_EQ(shown[k].x, -250 + 160 * static_cast<float>(k));
        EXPECT_TRUE(shown[k].visible);
    }
    const auto& first = LeadboardManager::Instance->playerIconsList.front();
    EXPECT_EQ(first->icon->sprite, "picture_juno");
    EXPECT_EQ(LeadboardManager::Instance->playerIconsList[1]->icon->sprite, "avatar_default") << "the player's picture never came";

    // Opened again, the entries are made anew, not added to.
    world->Find("CanvasGlobal")->Find("MenuPlay")->SetActive(false);
    OpenStartPanel(4);
    // The list and the container are checked separately: a cleared list alone would still leave
    // five old objects under the container, making ten.
    EXPECT_EQ(Entries().size(), 5u);
    EXPECT_EQ(world->Find("CanvasGlobal")->Find("MenuPlay/LeadboardPanel/container")->Children().size(), 5u);
}

TEST_F(FriendsLeaderboard, AFriendsZeroScoreIsHiddenButKeepsItsPlaceAndThePlayersOwnShows) {
    OpenFriendsGame();
    LogInWithFriends(allFriends);
    OpenStartPanel(1);
    ASSERT_TRUE(Entries().empty()) << "nobody has played level 1";
    LeadboardManager& board = *LeadboardManager::Instance;
    // The entries are handed to the board directly, which fixes their order and values without
    // depending on how the cloud orders equal scores. Place and position follow the order of the
    // calls, so the third stands at -250 + 320 = 70 although the second is hidden.
    board.BoardData("Juno", "120", juno);
    board.BoardData("Oskar", "0", oskar);
    board.BoardData("Ada", "0", ada);
    board.BoardData("Priya", "80", priya);
    const std::vector<Shown> shown = Entries();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].visible);
    EXPECT_FALSE(shown[1].visible) << "a friend's zero";
    EXPECT_TRUE(shown[2].visible) << "the player's own zero";
    EXPECT_EQ(shown[2].place, "3");
    EXPECT_FLOAT_EQ(shown[2].x, -250 + 2 * 160);
    EXPECT_EQ(shown[3].place, "4");
}

// Six players have a record and five of them have zero points, so one zero is cut by the limit.
// Which one is not fixed, so the test compares counts instead of names.
TEST_F(FriendsLeaderboard, TheLimitOfFiveComesBeforeZeroScoresAreHidden) {
    SeedPlayer(juno, "Juno", "6", {{2, 900}});
    SeedPlayer(oskar, "Oskar", "6", {{2, 0}});
    SeedPlayer(priya, "Priya", "6", {{2, 0}});
    SeedPlayer(hana, "Hana", "6", {{2, 0}});
    SeedPlayer(felix, "Felix", "6", {{2, 0}});
    SeedPlayer(ada, "Mira", "6", {{2, 0}});
    OpenFriendsGame();
    LogInWithFriends(allFriends);
    OpenStartPanel(2);
    const std::vector<Shown> shown = Entries();
    ASSERT_EQ(shown.size(), 5u) << "five came back, of six";
    // Visible are Juno with 900 and Mira's own zero if it is among the five, so one or two
    // entries. The other three or four are friends' zeros.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.visible; }),
              std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.score != "0" || s.name == "Mira"; }));
    EXPECT_LT(std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.visible; }), 5);
}

TEST_F(FriendsLeaderboard, WithoutALoginOnlineTheLoginButtonStaysAndOfflineTheBoardEndsForWantOfFriends) {
    OpenFriendsGame();
    OpenStartPanel(1);
    EXPECT_TRUE(LoginButton().activeSelf()) << "online, not logged in";
    EXPECT_EQ(LeaderboardFinds(), 0u);

    world->Find("CanvasGlobal")->Find("MenuPlay")->SetActive(false);
    reachability.reachable = false;
    OpenStartPanel(1);
    EXPECT_FALSE(LoginButton().activeSelf()) << "offline, not logged in";
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(LeaderboardFinds(), 0u);
}

TEST_F(FriendsLeaderboard, ShowsNothingOverTheWinPanel) {
    OpenFriendsGame();
    LogInWithFriends(allFriends);
    world->Find("CanvasGlobal")->Find("MenuComplete")->SetActive(true);
    // Counted before the panel opens, so that only queries caused by this opening can make a
    // difference.
    const size_t before = LeaderboardFinds();
    OpenStartPanel(1);
    EXPECT_TRUE(LoginButton().activeSelf());
    EXPECT_EQ(LeaderboardFinds(), before);
}

}  // namespace
}  // namespace sugarloop
