/*
 * Puts the SQLite-backed preferences through process kills, damaged files, unwritable folders and
 * a file size limit, on real files in temporary folders. The usual path is to lay down a state on
 * disk, open a store on it, change values and save, then close it and open another, since only a
 * fresh store proves what reached the disk. The recorded dialogs tell what the player was shown
 * and the captured log what was reported. Forked children do the work that must be killed or run
 * without root's rights, and report through shared memory or their exit status.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/RecordingNativeDialogs.h"
#include "support/LogCapture.h"
#include "platform/sqlite/SqlitePlayerPrefs.h"

namespace sugarloop {
namespace {

namespace fs = std::filesystem;
using Dialog = RecordingNativeDialogs::Dialog;

// Owns a new folder and removes it with all its contents at the end. Stores opened in it must be
// closed first, so declare the folder before them.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "sugarloop-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable string.
        if (mkdtemp(pattern.data()) == nullptr) throw fs::filesystem_error("mkdtemp", pattern, {});
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test can end with the folder read-only, and then its entries could not be removed. The
        // error codes are dropped because a destructor must not throw.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    const fs::path& Path() const { return path; }
    fs::path Store() const { return path / SqlitePlayerPrefs::FileName; }

private:
    fs::path path;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fixed seed gives the same bytes on each run, so a failing case can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    return bytes;
}

// What SQLite itself says of the file, through a connection of its own.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Without the create flag a missing file gives "cannot open" instead of passing as a new,
    // empty database. Write access lets SQLite recover a log that a killed process left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    // Outside the if, because SQLite usually hands out a handle even when opening fails; closing
    // null does nothing.
    sqlite3_close(db);
    return verdict;
}

// ---- A kill at any moment -------------------------------------------------------------------

// The child's loop: every round of writes is one flush; the shared counter tells the parent
// which flush last returned. Only _exit leaves it: the child must not run the parent's teardown.
[[noreturn]] void WriteUntilKilled(const fs::path& folder, std::atomic<int>& lastFlushed) {
    RecordingNativeDialogs dialogs;
    SqlitePlayerPrefs prefs(folder, dialogs);
    // Goes on from the value the last round left, so the numbers keep rising and the parent can
    // tell a new flush from an old one.
    const int first = prefs.GetInt("k") + 1;
    for (int value = first; value < first + 1'000'000; ++value) {
        prefs.SetInt("k", value);
        prefs.SetString("s", std::to_string(value));
        // Rotating large values make the log grow over several pages per flush.
        prefs.SetString("pad" + std::to_string(value % 8), std::string(3000, static_cast<char>('a' + value % 26)));
        if (!prefs.Save()) _exit(2);
        // Stored only after Save has returned, so the counter never runs ahead of what was
        // flushed.
        lastFlushed.store(value);
    }
    _exit(3);
}

TEST(SqlitePlayerPrefsKill, EveryFlushedValueSurvivesAKillAtARandomMoment) {
    TempFolder folder;
    // Memory mapped as shared stays common to both processes after fork. Ordinary memory would be
    // copied, and the parent would never see the child's counter move.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* lastFlushed = new (shared) std::atomic<int>(0);
    static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    int previous = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // -1 means that this round has no flush yet. It is set before the fork, as a later reset
        // could wipe out the child's first report.
        lastFlushed->store(-1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(folder.Path(), *lastFlushed);

        // Counted from the child's first flush, so that every round has something to lose.
        for (int wait = 0; wait < 100'000 && lastFlushed->load() < 0; ++wait) {
            // 100,000 waits of 100 microseconds give the child at least ten seconds. If no flush
            // comes, the counter stays at -1 and the comparison with the previous round fails.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Up to 6 ms more, so that the kills fall at different points of a flush.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped its counter is final and its file locks are gone, so the checks
        // below see a state that no longer changes.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
        const int flushed = lastFlushed->load();
        ASSERT_GT(flushed, previous);

        EXPECT_EQ(IntegrityCheck(folder.Store()), "ok");
        RecordingNativeDialogs dialogs;
        SqlitePlayerPrefs prefs(folder.Path(), dialogs);
        const int stored = prefs.GetInt("k");
        // The flush in flight at the kill may have landed too.
        EXPECT_GE(stored, flushed);
        // With 41 in the counter, the store may hold 41 or 42, as the child can die between the
        // commit and the counter update. It cannot hold 43, because that round starts only after
        // 42 is counted.
        EXPECT_LE(stored, flushed + 1);
        EXPECT_EQ(prefs.GetString("s"), std::to_string(stored)) << "a flush was not one transaction";
        EXPECT_TRUE(dialogs.Shown().empty());
        // Taken from the store and not from the counter, because the next child continues from the
        // stored value.
        previous = stored;
    }
    munmap(shared, sizeof(std::atomic<int>));
}

// ---- A damaged file -------------------------------------------------------------------------

// A real store file of several pages, closed cleanly (so all of it is in the main file).
std::string RealStoreBytes() {
    TempFolder folder;
    {
        RecordingNativeDialogs dialogs;
        SqlitePlayerPrefs prefs(folder.Path(), dialogs);
        // The notes alone come to 400 × 200 = 80,000 bytes, so cutting the file in half takes away
        // pages that are in use.
        for (int level = 1; level <= 400; ++level) {
            prefs.SetInt("Score" + std::to_string(level), level * 1000);
            prefs.SetString("note" + std::to_string(level), std::string(200, 'n'));
        }
        prefs.Save();
    }
    return ReadBytes(folder.Store());
}

// The bytes come from a function, so that they are made when the case runs and not when the cases
// are listed; one of them has to build a whole store first.
struct DamageCase {
    const char* name;
    // The files to lay down, by the suffix after "prefs.sqlite".
    std::function<std::map<std::string, std::string>()> files;
};

// GoogleTest finds this by the argument's namespace and prints the name; otherwise it would dump
// the object's bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class SqlitePlayerPrefsDamage : public testing::TestWithParam<DamageCase> {};

std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-")) kept.push_back(entry.path());
    }
    // A name sorts before longer names that begin with it, so with one kept set the main file is
    // at the front and its side files follow.
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST_P(SqlitePlayerPrefsDamage, IsKeptAsideAndANewProfileStarts) {
    TempFolder folder;
    const std::map<std::string, std::string> files = GetParam().files();
    for (const auto& [suffix, bytes] : files) WriteBytes(folder.Store().string() + suffix, bytes);

    LogCapture log;
    RecordingNativeDialogs dialogs;
    {
        SqlitePlayerPrefs prefs(folder.Path(), dialogs);
        const Dialog damaged{"Saved progress", std::string(SqlitePlayerPrefs::DamagedText)};
        EXPECT_EQ(dialogs.Shown(), std::vector<Dialog>{damaged});
        EXPECT_FALSE(prefs.HasKey("Score1"));
        prefs.SetInt("Lauched", 1);
        EXPECT_TRUE(prefs.Save());
    }

    // SQLite may have made side files of its own while reading the file; they go along with it.
    const std::vector<fs::path> kept = KeptAside(folder.Path());
    ASSERT_GE(kept.size(), files.size());
    const std::string aside = kept.front().string();
    EXPECT_TRUE(std::regex_match(kept.front().filename().string(),
                                 std::regex(R"(prefs\.sqlite\.damaged-\d{8}T\d{6})")))
        << aside;
    for (const auto& [suffix, bytes] : files) EXPECT_EQ(ReadBytes(aside + suffix), bytes) << "prefs.sqlite" << suffix;
    // The space after the store's path matters: the path of the kept file begins with the same
    // text and would otherwise match too.
    EXPECT_TRUE(log.HasError({folder.Store().string() + " ", aside}));

    RecordingNativeDialogs later;
    SqlitePlayerPrefs reopened(folder.Path(), later);
    EXPECT_EQ(reopened.GetInt("Lauched"), 1);
    EXPECT_TRUE(later.Shown().empty());
}

// The last argument turns each case's name into part of a test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePlayerPrefsDamage,
    testing::Values(
        DamageCase{"RandomBytes", [] { return std::map<std::string, std::string>{{"", RandomBytes(8192, 7)}}; }},
        DamageCase{"TruncatedDatabase",
                   [] {
                       std::string bytes = RealStoreBytes();
                       // The file header at the front survives the cut, so this still looks like a
                       // SQLite database, unlike the cases that hold text or random bytes.
                       bytes.resize(bytes.size() / 2);
                       return std::map<std::string, std::string>{{"", bytes}};
                   }},
        DamageCase{"TextFile", [] { return std::map<std::string, std::string>{{"", "Lifes=5\nGems=20\n"}}; }},
        DamageCase{"TextFileWithSideFiles",
                   [] {
                       // SQLite pairs side files with a database by name. Left in place they would
                       // belong to the new store, so they must move along under the same suffix,
                       // bytes unchanged.
                       return std::map<std::string, std::string>{
                           {"", "not a database"}, {"-wal", RandomBytes(5000, 8)}, {"-journal", RandomBytes(700, 9)}};
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The name of a kept file counts time in whole seconds, and the two rounds can fall within the
// same second, so the second file may find its name taken.
TEST(SqlitePlayerPrefsDamageTwice, NeverOverwritesAFileKeptBefore) {
    TempFolder folder;
    LogCapture log;
    for (const char* text : {"first damaged file", "second damaged file"}) {
        WriteBytes(folder.Store(), text);
        RecordingNativeDialogs dialogs;
        SqlitePlayerPrefs prefs(folder.Path(), dialogs);
        EXPECT_EQ(dialogs.Shown().size(), 1u);
    }
    std::vector<std::string> kept;
    for (const fs::path& path : KeptAside(folder.Path())) kept.push_back(ReadBytes(path));
    // Sorted by content, since the test does not depend on which name the second file was given.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

// ---- A place that cannot be written ---------------------------------------------------------

const Dialog Unavailable{"Saved progress", std::string(SqlitePlayerPrefs::UnavailableText)};

// Writes that cannot reach the disk: reads see them, Save fails softly, the player hears of it once.
void ExpectRunsInMemory(SqlitePlayerPrefs& prefs, const RecordingNativeDialogs& dialogs, const LogCapture& log) {
    prefs.SetInt("Gems", 42);
    prefs.SetFloat("RestLifeTimer", 90.5f);
    // Large enough to need fresh space in the log file.
    prefs.SetString("DateOfExit", std::string(200'000, 'd'));
    // The second failure must bring no second dialog and must not lose the values still held in
    // memory.
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("Gems"), 42);
    EXPECT_EQ(prefs.GetFloat("RestLifeTimer"), 90.5f);
    EXPECT_EQ(prefs.GetString("DateOfExit").size(), 200'000u);
    EXPECT_EQ(dialogs.Shown(), std::vector<Dialog>{Unavailable});
    EXPECT_TRUE(log.HasError({prefs.File().string()}));
}

// Reads the values of ExpectRunsInMemory through a new store, so they can come only from disk. The
// store that wrote them must be closed before this is called.
void ExpectSavedLater(const fs::path& folder) {
    RecordingNativeDialogs dialogs;
    SqlitePlayerPrefs prefs(folder, dialogs);
    EXPECT_EQ(prefs.GetInt("Gems"), 42);
    EXPECT_EQ(prefs.GetFloat("RestLifeTimer"), 90.5f);
    EXPECT_EQ(prefs.GetString("DateOfExit").size(), 200'000u);
    EXPECT_TRUE(dialogs.Shown().empty());
}

// Gems is 7 here and 42 in ExpectRunsInMemory, which shows whether the later flush landed. Lifes
// is not written again, so reading 3 shows that the old profile survived.
void SaveProfile(const fs::path& folder) {
    RecordingNativeDialogs dialogs;
    SqlitePlayerPrefs prefs(folder, dialogs);
    prefs.SetInt("Lifes", 3);
    prefs.SetInt("Gems", 7);
    ASSERT_TRUE(prefs.Save());
}

TEST(SqlitePlayerPrefsUnwritable, AFolderThatCannotBeMadeKeepsTheGameOnMemoryUntilItCan) {
    TempFolder folder;
    // A regular file where a parent folder should be stops even root.
    const fs::path blocker = folder.Path() / "data";
    WriteBytes(blocker, "in the way");
    LogCapture log;
    RecordingNativeDialogs dialogs;
    {
        SqlitePlayerPrefs prefs(blocker / "sugarloop", dialogs);
        ExpectRunsInMemory(prefs, dialogs, log);
        // With the file gone the same store object can make its folder, and the next Save must
        // write out what was held in memory.
        fs::remove(blocker);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(dialogs.Shown().size(), 1u);
    }
    ExpectSavedLater(blocker / "sugarloop");
}

struct BlockCase {
    const char* name;
    // Makes the folder unwritable for the store; false when this cannot be done here.
    std::function<bool(const TempFolder&)> block;
    // Undoes the block while the store is still open, so the next Save has to recover without a
    // restart.
    std::function<void(const TempFolder&)> unblock;
};

void PrintTo(const BlockCase& block, std::ostream* out) { *out << block.name; }

// Root writes through permissions, and the tests run as root in CI: there `body` runs in a child
// process that has become an ordinary user, on the folder handed over to that user. Its
// failures are printed by the child and counted here.
void AsOrdinaryUser(const TempFolder& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t nobody = 65534;
    // Ownership is handed over before the fork, while the process still has root's rights. lchown
    // changes a link itself and not the file it points to.
    ASSERT_EQ(lchown(folder.Path().c_str(), nobody, nobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
    }
    enum Outcome { Passed, Failed, Skipped, NoOrdinaryUser };
    // Text still in the buffer would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Outcome outcome = NoOrdinaryUser;
        // The groups go first: after setuid the process has no right left to change them.
        if (setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0) {
            body();
            // The child's test results stay in its own memory, so the exit code has to carry them.
            // A failure is looked for first and so outranks a skip.
            outcome = testing::Test::HasFailure() ? Failed : testing::Test::IsSkipped() ? Skipped : Passed;
        }
        std::fflush(stdout);
        // _exit runs no destructors, so the child does not delete the folder the parent still
        // uses. It does not flush stdio either, hence the fflush just before.
        _exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child did not end by itself: " << status;
    switch (WEXITSTATUS(status)) {
        case Passed: break;
        // GTEST_SKIP and FAIL return from the function, so these cases need no break.
        case Skipped: GTEST_SKIP() << "skipped as an ordinary user";
        case NoOrdinaryUser: FAIL() << "could not become user " << nobody << " to run the case without root's rights";
        default: FAIL() << "the case failed as user " << nobody << " (its failures are printed above)";
    }
}

class SqlitePlayerPrefsBlocked : public testing::TestWithParam<BlockCase> {};

TEST_P(SqlitePlayerPrefsBlocked, ASavedProfileStaysReadableAndIsSavedOnceWritable) {
    TempFolder folder;
    SaveProfile(folder.Path());
    AsOrdinaryUser(folder, [&] {
        // Runs after the change of user, so the block is tried with the rights the store will
        // have. The skip leaves only this lambda; as root, AsOrdinaryUser repeats it in the
        // parent.
        if (!GetParam().block(folder)) GTEST_SKIP() << "cannot be blocked for this user";
        LogCapture log;
        RecordingNativeDialogs dialogs;
        {
            SqlitePlayerPrefs prefs(folder.Path(), dialogs);
            EXPECT_EQ(prefs.GetInt("Lifes"), 3);
            ExpectRunsInMemory(prefs, dialogs, log);
            GetParam().unblock(folder);
            EXPECT_TRUE(prefs.Save());
        }
        ExpectSavedLater(folder.Path());
        RecordingNativeDialogs dialogs2;
        EXPECT_EQ(SqlitePlayerPrefs(folder.Path(), dialogs2).GetInt("Lifes"), 3);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SqlitePlayerPrefsBlocked,
    testing::Values(
        // The probe makes sure that the permissions hold for the user the case runs as.
        BlockCase{"ReadOnlyFolder",
                  [](const TempFolder& folder) {
                      // Drops the write bits but keeps the execute bits, without which the files
                      // inside could not be reached at all.
                      fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::group_read | fs::perms::group_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
                      const fs::path probe = folder.Path() / "probe";
                      if (!std::ofstream(probe)) return true;
                      // The probe could be written, so permissions do not stop this user: both
                      // changes are undone and the case is skipped.
                      fs::remove(probe);
                      fs::permissions(folder.Path(), fs::perms::owner_all);
                      return false;
                  },
                  [](const TempFolder& folder) { fs::permissions(folder.Path(), fs::perms::owner_all); }},
        // A folder where the log file must go: the same failure as a read-only folder, for any user.
        BlockCase{"LogFileCannotBeMade",
                  [](const TempFolder& folder) {
                      // True only if the folder was newly made; with an entry of that name already
                      // there the case is skipped.
                      return fs::create_directory(folder.Store().string() + "-wal");
                  },
                  [](const TempFolder& folder) { fs::remove(folder.Store().string() + "-wal"); }}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Lowers the file size limit of this process: a write past it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write return an error that the store can handle.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        // Only the soft limit is lowered, since an ordinary process may raise that again up to the
        // hard limit.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { Lift(); }
    // May run twice, once from the test and once from the destructor; the second call sets the
    // same saved values again.
    void Lift() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST(SqlitePlayerPrefsUnwritable, AFullDiskFailsTheFlushSoftlyAndTheNextFlushRetries) {
    TempFolder folder;
    SaveProfile(folder.Path());
    LogCapture log;
    RecordingNativeDialogs dialogs;
    {
        SqlitePlayerPrefs prefs(folder.Path(), dialogs);
        // Set once the store is open. 64 × 1024 = 65,536 bytes leave no room for the
        // 200,000-character value, so the flush must fail.
        FileSizeLimit full(64 * 1024);
        ExpectRunsInMemory(prefs, dialogs, log);
        full.Lift();
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(prefs.GetInt("Lifes"), 3);
    }
    // The flush that broke off partway must leave no damage in the file.
    EXPECT_EQ(IntegrityCheck(folder.Store()), "ok");
    ExpectSavedLater(folder.Path());
}

}  // namespace
}  // namespace sugarloop
