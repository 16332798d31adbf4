/*
 * Runs the embedded social network against a small graph file in the temp directory: Ada (1001,
 * with a picture) and Ben (1002, without one), who are friends. The networks a test opens share
 * the fixture's prefs, calendar and picture store, so a second Open stands for the next run of the
 * game and finds what the first one saved. Requests hand over a callback that is answered by a
 * later Poll, which is why the helpers poll before they read an answer. Tests that need another
 * graph overwrite the file before opening a network.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ManualCalendarClock.h"
#include "platform/MemoryPlayerPrefs.h"
#include "platform/PictureStore.h"
#include "platform/local/EmbeddedSocialNetwork.h"

namespace sugarloop {
namespace {

class EmbeddedSocialNetworkTest : public ::testing::Test {
protected:
    EmbeddedSocialNetworkTest() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 24}) {
        // The test's name is part of the file name, so tests of this fixture running side by side
        // in separate processes do not overwrite each other's graph.
        graphFile = std::filesystem::temp_directory_path() /
                    ("social-graph-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // The picture lies next to the graph with the same stem, because the graph below names it
        // by its bare file name.
        pictureFile = graphFile;
        pictureFile.replace_extension(".svg");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // network reads it.
        std::ofstream(pictureFile) << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";
        std::ofstream(graphFile) << R"({"players": [{"id": "1001", "first_name": "Ada", "picture": ")" +
                                        pictureFile.filename().string() + R"("}, {"id": "1002", "first_name": "Ben"}],
                                        "friendships": [["1001", "1002"]]})";
    }
    ~EmbeddedSocialNetworkTest() override {
        std::filesystem::remove(graphFile);
        std::filesystem::remove(pictureFile);
    }

    // A network whose picker answers with `choice` (nothing: the player cancels).
    std::unique_ptr<EmbeddedSocialNetwork> Open(std::optional<std::string> choice) {
        auto network = std::make_unique<EmbeddedSocialNetwork>(graphFile, prefs, calendar, pictures);
        network->chooseAccount = [this, choice](const std::vector<SocialGraph::Account>& accounts, auto answer) {
            // The picker answers at once, from inside the call, and the count shows how many
            // accounts were offered.
            shownAccounts = accounts.size();
            answer(choice);
        };
        bool inited = false;
        network->Init([&inited] { inited = true; }, nullptr);
        // Init must not call back on the spot: the flag is still clear here and is set by the Poll
        // below.
        EXPECT_FALSE(inited);
        network->Poll();
        EXPECT_TRUE(inited);
        return network;
    }

    SocialResult LogIn(EmbeddedSocialNetwork& network) {
        std::optional<SocialResult> answer;
        network.LogInWithReadPermissions({"public_profile", "user_friends"}, [&answer](const SocialResult& r) { answer = r; });
        EXPECT_FALSE(answer) << "answers come from Poll only";
        network.Poll();
        EXPECT_TRUE(answer);
        // A missing answer becomes a failed result, so the caller's checks fail instead of reading
        // an empty optional.
        return answer.value_or(SocialResult::Error("no answer"));
    }

    SocialResult Graph(EmbeddedSocialNetwork& network, const std::string& query) {
        std::optional<SocialResult> answer;
        network.GraphGet(query, [&answer](const SocialResult& r) { answer = r; });
        network.Poll();
        return answer.value_or(SocialResult::Error("no answer"));
    }

    std::filesystem::path graphFile;
    std::filesystem::path pictureFile;
    PictureStore pictures;
    MemoryPlayerPrefs prefs;
    ManualCalendarClock calendar;
    size_t shownAccounts = 0;
};

TEST_F(EmbeddedSocialNetworkTest, ChoosingAnAccountLogsInAndTheNextRunStartsLoggedIn) {
    auto network = Open("1002");
    EXPECT_FALSE(network->IsLoggedIn());
    // Before the login even the player's own data is refused, and the refusal arrives through the
    // callback like an answer.
    EXPECT_TRUE(Graph(*network, "/me?fields=id").error == "not logged in");
    const SocialResult login = LogIn(*network);
    EXPECT_FALSE(login.Failed());
    EXPECT_EQ(shownAccounts, 2u);
    ASSERT_TRUE(network->IsLoggedIn());
    const SocialAccessToken token = *network->CurrentAccessToken();
    EXPECT_EQ(token.userId, "1002");
    // The manual calendar has not been advanced, so the expiry can be compared exactly.
    EXPECT_EQ(token.expirationTime, calendar.Now() + EmbeddedSocialNetwork::tokenLifetime);
    EXPECT_EQ(login.rawResult.find(token.tokenString), std::string::npos) << "the reply may be logged";
    EXPECT_EQ(nlohmann::json::parse(Graph(*network, "/me?fields=first_name,id").rawResult)["first_name"], "Ben");

    // This picker would cancel, so being logged in can come only from what the first network
    // saved.
    auto nextRun = Open(std::nullopt);
    ASSERT_TRUE(nextRun->IsLoggedIn());
    EXPECT_EQ(nextRun->CurrentAccessToken()->tokenString, token.tokenString);

    nextRun->LogOut();
    EXPECT_FALSE(nextRun->IsLoggedIn());
    // Logging out has to clear the saved login too, or this third network would start logged in.
    EXPECT_FALSE(Open(std::nullopt)->IsLoggedIn());
}

TEST_F(EmbeddedSocialNetworkTest, CancellingThePickerIsACancelledLogin) {
    auto network = Open(std::nullopt);
    const SocialResult login = LogIn(*network);
    EXPECT_TRUE(login.cancelled);
    EXPECT_TRUE(login.error.empty());
    EXPECT_FALSE(network->IsLoggedIn());
}

TEST_F(EmbeddedSocialNetworkTest, AnExpiredOrUnknownSavedLoginIsNotRestored) {
    LogIn(*Open("1001"));
    // One second past the lifetime, so the result does not depend on how the exact moment of
    // expiry is treated.
    calendar.Advance(EmbeddedSocialNetwork::tokenLifetime + std::chrono::seconds{1});
    EXPECT_FALSE(Open(std::nullopt)->IsLoggedIn());

    LogIn(*Open("1001"));
    // Opening the stream truncates the old graph. The saved login is for 1001, which the new graph
    // lacks; the clock has not moved since that login, so expiry cannot be the reason for the
    // refusal.
    std::ofstream(graphFile) << R"({"players": [{"id": "1002", "first_name": "Ben"}]})";
    EXPECT_FALSE(Open(std::nullopt)->IsLoggedIn());
}

TEST_F(EmbeddedSocialNetworkTest, ABrokenGraphFileFailsTheLoginWithItsReason) {
    std::ofstream(graphFile) << R"({"players": [)";
    // Open still expects Init to report back with this cut-off file, so the failure surfaces at
    // the login.
    auto network = Open("1001");
    const SocialResult login = LogIn(*network);
    EXPECT_NE(login.error.find(graphFile.string()), std::string::npos) << login.error;
    EXPECT_FALSE(network->IsLoggedIn());
}

TEST_F(EmbeddedSocialNetworkTest, PicturesAreThePlayersPictureFiles) {
    auto network = Open("1001");
    std::vector<DownloadedPicture> pictures;
    // Three kinds of address: a player with a picture, a player without one, and a host outside
    // the graph.
    for (const char* url : {"embedded://graph/1001/picture?type=large", "embedded://graph/1002/picture?type=large",
                            "https://elsewhere.example/1001/picture"}) {
        network->Download(url, [&pictures](const DownloadedPicture& p) { pictures.push_back(p); });
    }
    // One Poll answers all three downloads, in the order they were asked for, which the indices
    // below rely on.
    network->Poll();
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_TRUE(pictures[0].error.empty()) << pictures[0].error;
    // The local vector hides the fixture's store of the same name, hence the explicit this.
    ASSERT_TRUE(this->pictures.Find(pictures[0].sprite));
    EXPECT_NE(this->pictures.Find(pictures[0].sprite)->find("<svg"), std::string::npos);
    EXPECT_FALSE(pictures[1].error.empty()) << "a player without a picture";
    EXPECT_FALSE(pictures[2].error.empty());
}

}  // namespace
}  // namespace sugarloop
