// sugarloop-seed-cloud, run as a newcomer would, and its records read back through the game's own
// cloud store and finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/SocialGraph.h"
#include "platform/cloud/CloudWait.h"
#include "platform/sqlite/SqliteCloudStore.h"
#include "services/ScratchFolder.h"
#include "social/CloudRecords.h"
#include "support/ToolRun.h"

namespace sugarloop::testing {
namespace {

// Each test gets its own scratch folder, so a seeded cloud file is not carried over from one test
// to the next. The tool writes the file and the test then opens the same file through
// SqliteCloudStore.
class SeedCloud : public ::testing::Test {
protected:
    ToolRun Seed(const std::filesystem::path& cloud, const std::string& more = "") const {
        return ToolRun::Of("sugarloop-seed-cloud", "--cloud '" + cloud.string() + "' " + more, scratch.Path());
    }

    // Reached level by Facebook id, as the friends' map reads it.
    static std::map<std::string, int> ReachedLevels(CloudStore& cloud, const std::vector<std::string>& ids) {
        std::map<std::string, int> reached;
        // The ids may include friends who do not play; an id without a record is simply absent
        // from the map.
        for (const CloudObject& record : Succeeded(cloud.Find(CloudRecords::FriendsOnMap(ids)))) {
            const std::string id = record.Get("fbid").AsText();
            EXPECT_FALSE(reached.contains(id)) << "two player records of " << id;
            // A record without a level is stored as -1, which the later check for a level above 1
            // turns into a failure.
            reached[id] = record.Get("UserLevels_").AsInt().value_or(-1);
        }
        return reached;
    }

    ScratchFolder scratch;
    // Has to stay below scratch: members are initialised in the order they are declared, and this
    // one reads the folder's path.
    std::filesystem::path cloudFile = scratch.Path() / "cloud.sqlite";
};

TEST_F(SeedCloud, DemoPlayersWhoPlayGetProgressOnceAndNoMore) {
    std::string problem;
    const auto graph = SocialGraph::Load(std::filesystem::path(SUGARLOOP_SOURCE_DIR) / "resources/social/demo-graph.json", problem);
    ASSERT_TRUE(graph) << problem;
    std::vector<std::string> ids;
    std::set<std::string> players;
    for (const auto& account : graph->Accounts()) {
        ids.push_back(account.id);
        // ids keeps every account of the graph while players keeps only those marked as users of
        // the app. The tool may write records for the second group alone.
        if (account.appUser) players.insert(account.id);
    }
    // If everybody played, the comparison of seeded ids with players could not show that the
    // others were left alone.
    ASSERT_LT(players.size(), ids.size()) << "the demo graph should hold friends who do not play yet";

    const ToolRun first = Seed(cloudFile, "--seed 7");
    ASSERT_EQ(first.status, 0) << first.err;
    std::map<std::string, int> reached;
    std::map<std::string, size_t> levelRecords;
    {
        // Lives in an inner block so that this store is destroyed before the tool runs on the same
        // file again.
        SqliteCloudStore cloud(cloudFile);
        reached = ReachedLevels(cloud, ids);
        std::set<std::string> seeded;
        for (const auto& [id, level] : reached) seeded.insert(id);
        EXPECT_EQ(seeded, players);
        for (const auto& [id, level] : reached) {
            SCOPED_TRACE(id);
            // A player on level 1 would have no finished level, and the checks below look at the
            // first and last one recorded.
            ASSERT_GT(level, 1);
            // Logging in as the player finds the same user the game's login would.
            const std::string userId = Succeeded(cloud.LogIn(CloudAuth{"facebook", id, {}, {}})).ObjectId();
            std::set<int> levels;
            for (const CloudObject& record : Succeeded(cloud.Find(CloudRecords::LevelScoresOf(userId)))) {
                EXPECT_EQ(record.Get("fbID").AsText(), id);
                EXPECT_GT(record.Get("score").AsInt().value_or(0), 0);
                levels.insert(record.Get("level").AsInt().value_or(-1));
            }
            levelRecords[id] = levels.size();
            // Together these three checks prove an unbroken run of levels. With level 4 reached
            // there must be 3 distinct numbers, the lowest 1 and the highest 3, which leaves only
            // 1, 2 and 3.
            EXPECT_EQ(levels.size(), static_cast<size_t>(level - 1));
            EXPECT_EQ(*levels.begin(), 1);
            EXPECT_EQ(*levels.rbegin(), level - 1);
            // Ends this player's session before the loop logs in as the next one.
            Succeeded(cloud.LogOut());
        }
        // A newcomer's first level shows friends on its leaderboard, under their names.
        std::map<std::string, std::string> names;
        for (const auto& account : graph->Accounts()) names[account.id] = account.name;
        const auto board = Succeeded(cloud.Find(CloudRecords::FriendsLeaderBoard(ids, 1)));
        // The leaderboard holds five entries at most: 3 players would give 3 entries and 9 would
        // give 5.
        EXPECT_EQ(board.size(), std::min<size_t>(players.size(), 5));
        for (const CloudObject& entry : board) {
            // User() gives a pointer, and it has to be checked before its fields are read for the
            // name.
            const CloudUserRef* owner = entry.Get("userid").User();
            ASSERT_NE(owner, nullptr);
            const auto name = owner->fields.find("displayname");
            ASSERT_NE(name, owner->fields.end());
            EXPECT_EQ(name->second.AsText(), names[entry.Get("fbID").AsText()]);
        }
    }

    const ToolRun second = Seed(cloudFile, "--seed 7");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("0 player records and 0 level records added"), std::string::npos) << second.out;
    SqliteCloudStore cloud(cloudFile);
    EXPECT_EQ(ReachedLevels(cloud, ids), reached);
    for (const auto& [id, count] : levelRecords) {
        const std::string userId = Succeeded(cloud.LogIn(CloudAuth{"facebook", id, {}, {}})).ObjectId();
        // Counts records, whereas the number kept from the first run counts distinct levels. A
        // level recorded twice, by either run, therefore shows up here.
        EXPECT_EQ(Succeeded(cloud.Find(CloudRecords::LevelScoresOf(userId))).size(), count) << id;
        Succeeded(cloud.LogOut());
    }

    // The same seed gives the same progress in another cloud.
    const std::filesystem::path other = scratch.Path() / "other.sqlite";
    ASSERT_EQ(Seed(other, "--seed 7").status, 0);
    SqliteCloudStore otherCloud(other);
    // The progress has to depend on the seed and the graph alone, not on which cloud file it goes
    // to.
    EXPECT_EQ(ReachedLevels(otherCloud, ids), reached);
}

TEST_F(SeedCloud, ABadGraphIsNamedAndNothingIsWritten) {
    // JSON cut off in the middle of a list, so it cannot be parsed.
    const std::filesystem::path graph = scratch.Write("graph.json", "{\"players\": [");
    const ToolRun run = Seed(cloudFile, "--graph '" + graph.string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(graph.string()), std::string::npos) << run.err;
    // The graph has to be read before the cloud is opened, or a failed run would leave a new
    // database behind.
    EXPECT_FALSE(std::filesystem::exists(cloudFile));
    // A bad option value gives status 2, as opposed to 1 for the graph that could not be read.
    EXPECT_EQ(Seed(cloudFile, "--seed x").status, 2);
}

}  // namespace
}  // namespace sugarloop::testing
