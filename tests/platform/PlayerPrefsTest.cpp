/*
 * Holds the in-memory and the SQLite store to one contract by running the same typed tests on both
 * through their common interface. Set and Get turn a variant into the matching typed call, so one
 * table of samples can drive all value types, and Unused supplies a default that shows whether a
 * read found the key. Further tests close and reopen the SQLite store on one folder to see what
 * reached the disk. The last part checks how the data directory is resolved from an override and
 * the environment.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/MemoryPlayerPrefs.h"
#include "platform/RecordingNativeDialogs.h"
#include "support/LogCapture.h"
#include "platform/sqlite/SqlitePlayerPrefs.h"

namespace sugarloop {
namespace {

using Value = MemoryPlayerPrefs::Value;

class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place with a unique ending, so the pattern must be a
        // writable string and becomes the path only after the call succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "sugarloop-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", pattern, {});
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

void Set(PlayerPrefs& prefs, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            // The branches not taken must be dropped at compile time, since a string, for one,
            // could not be passed to SetInt.
            if constexpr (std::is_same_v<T, int>) {
                prefs.SetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                prefs.SetFloat(key, typed);
            } else {
                prefs.SetString(key, typed);
            }
        },
        value);
}

// Reads the key as the type of `fallback`, which is also the default.
Value Get(const PlayerPrefs& prefs, const std::string& key, const Value& fallback) {
    // visit needs one result type for all alternatives, so the lambda names Value and each typed
    // result is wrapped in it.
    return std::visit(
        [&](const auto& typed) -> Value {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                return prefs.GetInt(key, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                return prefs.GetFloat(key, typed);
            } else {
                return prefs.GetString(key, typed);
            }
        },
        fallback);
}

// A default of the same type that no sample uses, so that a default read is told from a stored one.
Value Unused(const Value& like) {
    // The entries must follow the order of Value's alternatives, because index() picks one by
    // position; an int sample thus gets -987654 as its default.
    static const std::vector<Value> unused{-987654, -98.75f, std::string("<unset>")};
    return unused[like.index()];
}

// The keys and values of the game's profile and the awkward ones outside input can bring.
const std::vector<std::pair<std::string, Value>>& Samples() {
    // The 0 and the empty text equal the getters' own defaults, so a lost write shows only when
    // they are read with another default. The text with a NUL needs its length of 3, or it would
    // end after the a. The accents literal is split because the e after \x9F would count as one
    // more hex digit.
    static const std::vector<std::pair<std::string, Value>> samples{
        {"Lifes", 5},
        {"Gems", 0},
        {"ShowAdFrequency", std::numeric_limits<int>::max()},
        {"AD_FREQUENCY", std::numeric_limits<int>::min()},
        {"RestLifeTimer", 1799.25f},
        {"tiny", 1.0e-30f},
        {"negative", -0.1f},
        {"DateOfExit", std::string("12/23/2026 10:15:00")},
        {"NimboNewUpdatedFlag_1", std::string("DataSend")},
        {"emptyText", std::string()},
        {"accents", std::string("Zuckerstra\xC3\x9F" "e \xE2\x9C\x93")},
        {"withNul", std::string("a\0b", 3)},
        {"Level.007.StarsCount", 3},
        {"'); DROP TABLE prefs; --", 1},
        {"", 9},
    };
    return samples;
}

struct MemoryStore {
    std::unique_ptr<PlayerPrefs> Make() { return std::make_unique<MemoryPlayerPrefs>(); }
};

struct SqliteStore {
    TempFolder folder;
    RecordingNativeDialogs dialogs;
    std::unique_ptr<PlayerPrefs> Make() { return std::make_unique<SqlitePlayerPrefs>(folder.Path(), dialogs); }
};

template <typename Store>
class PlayerPrefsContract : public testing::Test {
protected:
    // store comes first so that prefs can be made from it, and is destroyed last: the SQLite store
    // saves on closing and still needs its folder then.
    Store store;
    std::unique_ptr<PlayerPrefs> prefs = store.Make();
};

// GoogleTest asks GetName for each type, so the test names carry Memory or Sqlite instead of an
// index.
struct StoreName {
    template <typename Store>
    static std::string GetName(int) {
        return std::is_same_v<Store, MemoryStore> ? "Memory" : "Sqlite";
    }
};

using StoreKinds = testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PlayerPrefsContract, StoreKinds, StoreName);

TYPED_TEST(PlayerPrefsContract, AbsentKeysReadTheDefault) {
    PlayerPrefs& prefs = *this->prefs;
    EXPECT_FALSE(prefs.HasKey("Gems"));
    EXPECT_EQ(prefs.GetInt("Gems"), 0);
    EXPECT_EQ(prefs.GetInt("Gems", 5), 5);
    EXPECT_EQ(prefs.GetFloat("RestLifeTimer"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("RestLifeTimer", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("DateOfExit"), "");
    EXPECT_EQ(prefs.GetString("DateOfExit", "never"), "never");
}

TYPED_TEST(PlayerPrefsContract, ValuesReadBackAsWrittenBeforeAndAfterSave) {
    PlayerPrefs& prefs = *this->prefs;
    for (const auto& [key, value] : Samples()) Set(prefs, key, value);
    // Pass 0 reads values not yet saved; pass 1 reads them after the first Save, and the second
    // Save runs with nothing new to write.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, value] : Samples()) {
            SCOPED_TRACE("key \"" + key + "\", pass " + std::to_string(pass));
            EXPECT_TRUE(prefs.HasKey(key));
            EXPECT_EQ(Get(prefs, key, Unused(value)), value);
        }
        EXPECT_TRUE(prefs.Save());
    }
}

TYPED_TEST(PlayerPrefsContract, OverwritingWithTheSameTypeReplacesTheValue) {
    PlayerPrefs& prefs = *this->prefs;
    prefs.SetInt("Gems", 20);
    prefs.SetInt("Gems", 35);
    prefs.SetFloat("RestLifeTimer", 10.0f);
    prefs.SetFloat("RestLifeTimer", 4.5f);
    prefs.SetString("FBUserID", "first");
    prefs.SetString("FBUserID", "second");
    EXPECT_EQ(prefs.GetInt("Gems"), 35);
    EXPECT_EQ(prefs.GetFloat("RestLifeTimer"), 4.5f);
    EXPECT_EQ(prefs.GetString("FBUserID"), "second");
}

TYPED_TEST(PlayerPrefsContract, WritingAnotherTypeIsRefusedAndLogged) {
    const std::vector<Value> kinds{7, 7.5f, std::string("seven")};
    for (const Value& first : kinds) {
        for (const Value& second : kinds) {
            // Of nine pairs the three of equal type are skipped, which leaves six refused writes.
            // Each pair has a key of its own, so no type from an earlier pair is in the way.
            if (first.index() == second.index()) continue;
            const std::string key = "key" + std::to_string(first.index()) + std::to_string(second.index());
            SCOPED_TRACE(key);
            PlayerPrefs& prefs = *this->prefs;
            Set(prefs, key, first);
            LogCapture log;
            Set(prefs, key, second);
            EXPECT_TRUE(log.HasError({"\"" + key + "\""}));
            EXPECT_EQ(Get(prefs, key, Unused(first)), first);
            // A read as the other type gives the default and does not convert: where 7 is kept,
            // reading a float returns -98.75.
            EXPECT_EQ(Get(prefs, key, Unused(second)), Unused(second));
        }
    }
}

TYPED_TEST(PlayerPrefsContract, DeleteKeyRemovesOnlyThatKeyAndFreesItsType) {
    PlayerPrefs& prefs = *this->prefs;
    prefs.SetInt("Gems", 20);
    prefs.SetInt("Lifes", 5);
    prefs.DeleteKey("Gems");
    prefs.DeleteKey("NeverWritten");
    EXPECT_FALSE(prefs.HasKey("Gems"));
    EXPECT_EQ(prefs.GetInt("Gems", -1), -1);
    EXPECT_EQ(prefs.GetInt("Lifes"), 5);
    // While Gems held an int this write would be refused; deletion clears the type along with the
    // value.
    prefs.SetString("Gems", "now a text");
    EXPECT_EQ(prefs.GetString("Gems"), "now a text");
}

TYPED_TEST(PlayerPrefsContract, DeleteAllRemovesEveryKey) {
    PlayerPrefs& prefs = *this->prefs;
    for (const auto& [key, value] : Samples()) Set(prefs, key, value);
    prefs.DeleteAll();
    for (const auto& [key, value] : Samples()) EXPECT_FALSE(prefs.HasKey(key)) << key;
    prefs.SetInt("Lauched", 1);
    EXPECT_EQ(prefs.GetInt("Lauched"), 1);
}

class SqlitePlayerPrefsPersistence : public testing::Test {
protected:
    // Each call makes a new store on the same folder, and one used as a temporary closes at the
    // end of its statement.
    std::unique_ptr<SqlitePlayerPrefs> Open() { return std::make_unique<SqlitePlayerPrefs>(folder.Path(), dialogs); }

    TempFolder folder;
    RecordingNativeDialogs dialogs;
};

TEST_F(SqlitePlayerPrefsPersistence, SavedValuesSurviveAReopen) {
    {
        auto prefs = Open();
        EXPECT_EQ(prefs->File(), folder.Path() / "prefs.sqlite");
        for (const auto& [key, value] : Samples()) Set(*prefs, key, value);
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    for (const auto& [key, value] : Samples()) {
        SCOPED_TRACE("key \"" + key + "\"");
        EXPECT_EQ(Get(*prefs, key, Unused(value)), value);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "prefs.sqlite"));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SqlitePlayerPrefsPersistence, DeletionsSurviveAReopen) {
    {
        auto prefs = Open();
        prefs->SetInt("Music", 1);
        prefs->SetInt("Sound", 1);
        prefs->SetInt("Gems", 20);
        ASSERT_TRUE(prefs->Save());
        // Gems has been saved already, so this deletion has to reach the database and not just
        // drop a waiting write.
        prefs->DeleteKey("Gems");
        ASSERT_TRUE(prefs->Save());
    }
    {
        auto prefs = Open();
        EXPECT_FALSE(prefs->HasKey("Gems"));
        EXPECT_EQ(prefs->GetInt("Music"), 1);
        // A logout: everything goes, and the kept settings are written again in the same flush.
        prefs->DeleteAll();
        prefs->SetInt("Music", 0);
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    // The default of -1 tells the stored 0 from a missing key.
    EXPECT_EQ(prefs->GetInt("Music", -1), 0);
    EXPECT_FALSE(prefs->HasKey("Sound"));
}

TEST_F(SqlitePlayerPrefsPersistence, AKeyKeepsItsTypeAcrossAReopen) {
    Open()->SetFloat("RestLifeTimer", 30.5f);
    auto prefs = Open();
    LogCapture log;
    prefs->SetInt("RestLifeTimer", 30);
    ASSERT_TRUE(prefs->Save());
    EXPECT_TRUE(log.HasError({"\"RestLifeTimer\""}));
    EXPECT_EQ(Open()->GetFloat("RestLifeTimer"), 30.5f);
}

TEST_F(SqlitePlayerPrefsPersistence, UnsavedWritesAreSavedWhenTheStoreCloses) {
    // The temporary store is destroyed at the semicolon without a Save, so closing it has to write
    // the value.
    Open()->SetString("DateOfExit", "12/23/2026 22:00:00");
    EXPECT_EQ(Open()->GetString("DateOfExit"), "12/23/2026 22:00:00");
}

// Sets or clears an environment variable for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name(name) {
        // The old value is copied before Put, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        Put(value);
    }
    ~EnvironmentVariable() { Put(previous ? previous->c_str() : nullptr); }

private:
    void Put(const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    // Kept as a bare pointer and used again in the destructor, so the name must outlive the
    // object; the literals passed here do.
    const char* name;
    std::optional<std::string> previous;
};

TEST(DataDirectory, ResolvesTheOverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> override;
        const char* xdgDataHome;
        const char* home;
        std::filesystem::path expected;
    };
    // The override is taken as it is, while sugarloop is added below the other bases. An unset,
    // empty or relative XDG_DATA_HOME falls through to HOME, so the last three rows expect the
    // same path.
    const std::vector<Case> cases{
        {"/srv/games/data", "/xdg", "/home/ann", "/srv/games/data"},
        {std::nullopt, "/xdg", "/home/ann", "/xdg/sugarloop"},
        {std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/sugarloop"},
        {std::nullopt, "", "/home/ann", "/home/ann/.local/share/sugarloop"},
        {std::nullopt, "relative/data", "/home/ann", "/home/ann/.local/share/sugarloop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Both objects end with each round and restore the variables, so one case cannot leak into
        // the next.
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(DataDirectory::Resolve(c.override), c.expected);
    }
}

}  // namespace
}  // namespace sugarloop
