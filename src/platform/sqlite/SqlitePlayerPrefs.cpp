/*
 * Keeps the player preferences in memory and carries their changes to an SQLite file. Getters read
 * `values` alone; setters and deletes change it and note the key in `changed`, or set clearAll,
 * and Save turns those notes into one transaction. Connect checks the file, moves a damaged one
 * aside and merges its rows under the changes already in memory. When it fails, db stays null and
 * a later Save with changes connects again.
 */
#include "platform/sqlite/SqlitePlayerPrefs.h"

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <type_traits>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "platform/NativeDialogs.h"
#include "platform/sqlite/SqliteFile.h"

namespace sugarloop {

namespace {

// WAL with synchronous=FULL: a commit is one append to the log and one fsync, cheap enough for a
// flush after every change of lives or gems, and a flushed commit survives a killed process as
// well as a power cut. The rollback journal gives the same promise only with several fsyncs per
// commit (journal, database, journal removal).
// STRICT with an ANY column keeps each value's own type (integer, real, text) exactly.
constexpr const char* Setup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;";

// Binds by the value's own type, so that ReadRows can tell the alternatives apart by column type.
// Text is bound without a copy: `value` must stay alive and unchanged until the statement has been
// stepped.
int Bind(sqlite3_stmt* statement, int index, const MemoryPlayerPrefs::Value& value) {
    return std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                return sqlite3_bind_int(statement, index, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                return sqlite3_bind_double(statement, index, typed);
            } else {
                return sqlite3_bind_text(statement, index, typed.data(), static_cast<int>(typed.size()), SQLITE_STATIC);
            }
        },
        value);
}

// Writes the keys' values from memory; a key no longer in memory loses its row.
int WriteRows(sqlite3* db, const std::set<std::string, std::less<>>& keys, const MemoryPlayerPrefs& values,
              std::string& error) {
    SqliteFile::Statement upsert = SqliteFile::Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    SqliteFile::Statement erase = SqliteFile::Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !erase) {
        error = sqlite3_errmsg(db);
        return sqlite3_errcode(db);
    }
    for (const std::string& key : keys) {
        const MemoryPlayerPrefs::Value* value = values.Find(key);
        sqlite3_stmt* statement = value != nullptr ? upsert.get() : erase.get();
        int rc = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && value != nullptr) rc = Bind(statement, 2, *value);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            return rc;
        }
        // A stepped statement must be reset before it takes new bindings; without this the next
        // bind on it fails with SQLITE_MISUSE.
        sqlite3_reset(statement);
    }
    return SQLITE_OK;
}

// A read-only view that takes no lock and opens no side file, for a folder we may not write in.
std::string ImmutableUri(const std::filesystem::path& path) {
    std::error_code failure;
    std::string uri = "file://";
    for (unsigned char c : std::filesystem::absolute(path, failure).string()) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

// The path `file` is built from this->directory because the parameter of the same name has been
// moved from by then; this relies on directory being declared before file.
SqlitePlayerPrefs::SqlitePlayerPrefs(std::filesystem::path directory, NativeDialogs& dialogs)
    : directory(std::move(directory)), file(this->directory / FileName), dialogs(dialogs) {
    if (!Connect()) LoadReadOnly();
}

SqlitePlayerPrefs::~SqlitePlayerPrefs() {
    if (db == nullptr) return;
    Save();
    sqlite3_close(db);
}

int SqlitePlayerPrefs::GetInt(std::string_view key, int defaultValue) const { return values.GetInt(key, defaultValue); }

void SqlitePlayerPrefs::SetInt(std::string_view key, int value) { Write(key, value); }

float SqlitePlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return values.GetFloat(key, defaultValue);
}

void SqlitePlayerPrefs::SetFloat(std::string_view key, float value) { Write(key, value); }

std::string SqlitePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return values.GetString(key, defaultValue);
}

void SqlitePlayerPrefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

bool SqlitePlayerPrefs::HasKey(std::string_view key) const { return values.HasKey(key); }

void SqlitePlayerPrefs::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    // Noted even if the key was not in memory: WriteRows finds no value for it and issues a
    // DELETE, which does nothing when there is no such row.
    changed.emplace(key);
}

void SqlitePlayerPrefs::DeleteAll() {
    values.DeleteAll();
    // Earlier key notes are dropped because Commit empties the table first; keys written after
    // this call are noted anew and inserted after that deletion.
    changed.clear();
    clearAll = true;
}

bool SqlitePlayerPrefs::Save() {
    if (!clearAll && changed.empty()) return true;
    if (db == nullptr && !Connect()) return false;
    std::string error;
    if (!Commit(error)) {
        ReportUnavailable(error);
        return false;
    }
    // The notes go only after a successful commit; a failed Save keeps them, so the next one
    // writes the same changes again.
    changed.clear();
    clearAll = false;
    return true;
}

void SqlitePlayerPrefs::Write(std::string_view key, MemoryPlayerPrefs::Value value) {
    if (values.Put(key, std::move(value))) changed.emplace(key);
}

bool SqlitePlayerPrefs::Connect() {
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    if (failure) {
        ReportUnavailable("the folder " + directory.string() + " cannot be made: " + failure.message());
        return false;
    }
    std::string error;
    OpenResult result = OpenAndLoad(error);
    if (result == OpenResult::Damaged) {
        std::string moveError;
        std::optional<std::filesystem::path> aside = SqliteFile::MoveAside(file, moveError);
        if (!aside) {
            ReportUnavailable("the file is damaged (" + error + ") and " + moveError);
            return false;
        }
        spdlog::error("player preferences: {} cannot be read ({}); it was moved to {} and a new profile starts",
                      file.string(), error, aside->string());
        PruneKeptAside();
        dialogs.ShowMessage(MessageTitle, DamagedText);
        result = OpenAndLoad(error);
    }
    if (result != OpenResult::Ready) ReportUnavailable(error);
    return result == OpenResult::Ready;
}

// Sets db and merges the rows only when every step has succeeded. The steps run while rc is
// SQLITE_OK, so the first failure decides between Damaged and Unavailable.
SqlitePlayerPrefs::OpenResult SqlitePlayerPrefs::OpenAndLoad(std::string& error) {
    error.clear();
    if (!SqliteFile::HasDatabaseHeader(file)) {
        error = "it is not an SQLite database";
        return OpenResult::Damaged;
    }
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Until the file has proved sound, closing must not checkpoint: that would write into it.
    if (rc == SQLITE_OK) rc = sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (rc == SQLITE_OK) rc = SqliteFile::QuickCheck(handle, error);
    if (rc == SQLITE_OK) rc = SqliteFile::Exec(handle, Setup, error);
    Rows rows;
    if (rc == SQLITE_OK) rc = ReadRows(handle, rows, error);
    // From here the file counts as sound, and closing may fold the log into it, which LoadReadOnly
    // depends on to see recent commits.
    if (rc == SQLITE_OK) rc = sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (rc != SQLITE_OK) {
        if (error.empty()) error = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        return SqliteFile::IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    db = handle;
    Merge(std::move(rows));
    return OpenResult::Ready;
}

int SqlitePlayerPrefs::ReadRows(sqlite3* handle, Rows& rows, std::string& error) {
    return SqliteFile::Query(
        handle, "SELECT key, value FROM prefs",
        [&rows](sqlite3_stmt* row) {
            std::string key = SqliteFile::Text(row, 0);
            switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER:
                // An integer beyond int, such as 3000000000, is not cut down: it breaks out to the
                // warning, where NULL and blob values also end. The key is moved only on branches
                // that return, so the warning can still print it.
                if (sqlite3_int64 value = sqlite3_column_int64(row, 1); std::in_range<int>(value)) {
                    rows.emplace_back(std::move(key), static_cast<int>(value));
                    return;
                }
                break;
            case SQLITE_FLOAT:
                rows.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
                return;
            case SQLITE_TEXT:
                rows.emplace_back(std::move(key), SqliteFile::Text(row, 1));
                return;
            }
            spdlog::warn("player preferences: \"{}\" holds a value the game never writes; it is left out", key);
        },
        error);
}

void SqlitePlayerPrefs::LoadReadOnly() {
    std::error_code failure;
    if (!std::filesystem::exists(file, failure)) return;
    sqlite3* handle = nullptr;
    // An immutable open ignores the write-ahead log, so commits not yet checkpointed are missing
    // from these rows.
    int rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Rows rows;
    std::string error;
    if (rc == SQLITE_OK) rc = ReadRows(handle, rows, error);
    if (rc == SQLITE_OK) {
        spdlog::warn("player preferences: {} was read without write access, as last checkpointed", file.string());
        Merge(std::move(rows));
    } else {
        spdlog::error("player preferences: {} cannot be read either: {}", file.string(),
                      error.empty() ? sqlite3_errstr(rc) : error);
    }
    sqlite3_close(handle);
}

void SqlitePlayerPrefs::Merge(Rows rows) {
    // Changes made in memory before the file could be read win over the file.
    if (clearAll) return;
    for (auto& [key, value] : rows) {
        // Deleted keys are in `changed` too, so a row still in the file cannot bring one back.
        // With 30 set in memory for a key and 20 in the file, 30 stays.
        if (!changed.contains(key)) values.Put(key, std::move(value));
    }
}

void SqlitePlayerPrefs::PruneKeptAside() const {
    // Each set is "prefs.sqlite.damaged-STAMP[-COPY]" with SQLite's side files: the stamp puts
    // the sets in time order, the copy number orders sets made in one second. What does not
    // match was not named by the game and is not the game's to remove.
    static const std::regex keptName(R"(prefs\.sqlite\.damaged-(\d{8}T\d{6})(?:-(\d{1,9}))?(?:-wal|-shm|-journal)?)");
    std::map<std::pair<std::string, int>, std::vector<std::filesystem::path>> sets;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(directory, failure)) {
        const std::string name = entry.path().filename().string();
        std::smatch part;
        if (!std::regex_match(name, part, keptName)) continue;
        // A name without a copy number counts as copy 1. At most nine digits match, so stoi cannot
        // overflow int, and comparing numbers puts copy 10 after copy 2, which text order would
        // not.
        const int copy = part[2].matched ? std::stoi(part[2].str()) : 1;
        sets[{part[1].str(), copy}].push_back(entry.path());
    }
    // The map is sorted by stamp, then copy, so begin() is the oldest set; with four sets and a
    // limit of three, its main file and side files go together.
    while (sets.size() > keptDamagedStores) {
        for (const auto& path : sets.begin()->second) std::filesystem::remove(path, failure);
        sets.erase(sets.begin());
    }
}

bool SqlitePlayerPrefs::Commit(std::string& error) {
    // IMMEDIATE takes the write lock at once, so a store locked by another writer fails here,
    // before any row is changed.
    int rc = SqliteFile::Exec(db, "BEGIN IMMEDIATE", error);
    if (rc == SQLITE_OK && clearAll) rc = SqliteFile::Exec(db, "DELETE FROM prefs", error);
    if (rc == SQLITE_OK) rc = WriteRows(db, changed, values, error);
    if (rc == SQLITE_OK) rc = SqliteFile::Exec(db, "COMMIT", error);
    // Some failures, a full disk among them, may make SQLite roll back on its own; autocommit is
    // then on again and a second ROLLBACK would fail. The rollback's own message goes to `ignored`
    // so that `error` keeps the first cause.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
        std::string ignored;
        SqliteFile::Exec(db, "ROLLBACK", ignored);
    }
    return rc == SQLITE_OK;
}

void SqlitePlayerPrefs::ReportUnavailable(std::string_view reason) {
    spdlog::error("player preferences: cannot save to {}: {}; the game goes on with the values in memory and "
                  "tries again at the next save (the folder must be writable with room on its disk, or choose "
                  "another with --data-dir)",
                  file.string(), reason);
    // The flag is never cleared, so the dialog appears once per object, even when a Save has
    // succeeded in between.
    if (unavailableReported) return;
    unavailableReported = true;
    dialogs.ShowMessage(MessageTitle, UnavailableText);
}

}  // namespace sugarloop
