/*
 * Covers what is particular to the SQLite store: several clients sharing one file, data surviving
 * a close, and a start on a file that is no database. SaveGems logs in and writes a record, and
 * Gems reads it back through any client, so a value can be written by one store object and checked
 * through another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sqlite/SqliteCloudStore.h"
#include "platform/cloud/CloudWait.h"
#include "services/ScratchFolder.h"
#include "support/LogCapture.h"

namespace sugarloop {
namespace {

// The same login data everywhere, so every client of one file must arrive at the same user id.
const CloudAuth Ada{"facebook", "10001", "token-a", {}};

// Answers "none" when the user has no record, which keeps a missing record apart from an empty
// amount.
std::string Gems(CloudStore& store, const std::string& userId) {
    CloudQuery mine("playerdata");
    mine.WhereEqualTo("userid", CloudUserRef{userId, {}});
    const auto found = Succeeded(store.Find(mine));
    return found.empty() ? std::string("none") : found[0].Get("Gems_").AsText();
}

// Creates a new record on each call and leaves the store logged in as its owner.
std::string SaveGems(CloudStore& store, const std::string& gems) {
    const std::string me = Succeeded(store.LogIn(Ada)).ObjectId();
    CloudObject record("playerdata");
    record.Set("userid", CloudUserRef{me, {}});
    record.Set("Gems_", gems);
    Succeeded(store.Save(record));
    return me;
}

// Two profiles on one machine (two data folders) pointing at one cloud file share one cloud, and
// what was saved is there after the game closes.
TEST(SqliteCloudStore, OneFileIsOneCloudForEveryProfileAndEveryRun) {
    ScratchFolder folder;
    const auto file = folder.Path() / "shared" / "cloud.sqlite";
    std::string me;
    {
        // The test never creates the "shared" folder, so the store has to. Both clients are open
        // at once here, and both are closed at the end of the block, before the file is opened
        // again.
        SqliteCloudStore first(file);
        SqliteCloudStore second(file);
        me = SaveGems(first, "15");
        EXPECT_EQ(Succeeded(second.LogIn(Ada)).ObjectId(), me);
        EXPECT_EQ(Gems(second, me), "15");
    }
    SqliteCloudStore reopened(file);
    EXPECT_EQ(Gems(reopened, me), "15");
}

TEST(SqliteCloudStore, ADamagedFileIsKeptAsideAndANewCloudStarts) {
    ScratchFolder folder;
    const auto file = folder.Path() / "cloud.sqlite";
    const std::string junk = "this was never a database, but it is the player's file";
    // The temporary stream is closed at the end of this statement, so the junk is on disk before
    // the store opens the file.
    std::ofstream(file) << junk;
    LogCapture log;
    SqliteCloudStore store(file);
    const std::string me = SaveGems(store, "7");
    EXPECT_EQ(Gems(store, me), "7");

    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // Only the start of the new name is fixed, hence the search through the folder.
        if (entry.path().filename().string().starts_with("cloud.sqlite.damaged-")) {
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            EXPECT_EQ(text.str(), junk);
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(log.HasError({file.string(), "moved to"}));
}

}  // namespace
}  // namespace sugarloop
