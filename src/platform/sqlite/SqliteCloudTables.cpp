/*
 * Keeps logins and objects in two SQLite tables, an object's fields as JSON text. Every query gets
 * its database through Connection, which opens the file when there is no connection yet and starts
 * a new file if the old one is damaged. Failures leave as CloudFailure. Transaction wraps a group
 * of these calls so that they are stored together or not at all.
 */
#include "platform/sqlite/SqliteCloudTables.h"

#include <spdlog/spdlog.h>

#include "platform/CloudJson.h"
#include "platform/sqlite/SqliteFile.h"

namespace sugarloop {

namespace {

// Durable like the profile store: WAL, and a commit is on disk when it returns. Another game
// process may hold the write lock for a moment; waiting for it beats failing the request.
constexpr const char* Setup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS logins (provider TEXT NOT NULL, auth_id TEXT NOT NULL, user_id TEXT NOT NULL,"
    " PRIMARY KEY (provider, auth_id)) STRICT, WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS objects (class TEXT NOT NULL, id TEXT NOT NULL, owner TEXT NOT NULL,"
    " fields TEXT NOT NULL, PRIMARY KEY (class, id)) STRICT, WITHOUT ROWID;";
// How long SQLite keeps trying for a lock before a call fails as busy.
constexpr int BusyMilliseconds = 5000;

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLite takes its own copy, so a temporary string may be bound. The length is given, so the
    // text need not end at its first zero byte.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteCloudTables::SqliteCloudTables(std::filesystem::path file) : file(std::move(file)) {}

// Closing a null connection does nothing, so a file that was never opened needs no check.
SqliteCloudTables::~SqliteCloudTables() { sqlite3_close(db); }

void SqliteCloudTables::Fail(std::string_view doing) const {
    // The connection holds only its latest error, so Fail has to follow the failed call before
    // anything else uses the connection.
    throw CloudFailure(fmt::format("cloud file {}: {} failed: {}", file.string(), doing, sqlite3_errmsg(db)));
}

// Returns the open connection or throws, never null. After a failure db stays null, so the next
// call starts over.
sqlite3* SqliteCloudTables::Connection() {
    if (db != nullptr) return db;
    std::string error;
    bool damaged = false;
    // Only damage moves the file. Other failures, such as a lock held too long or a folder that
    // cannot be made, leave it in place and end in the throw below.
    if (!Open(error, damaged) && damaged) {
        std::string moveError;
        std::optional<std::filesystem::path> aside = SqliteFile::MoveAside(file, moveError);
        if (!aside) throw CloudFailure("cloud file " + file.string() + " is damaged (" + error + ") and " + moveError);
        spdlog::error("cloud: {} cannot be read ({}); it was moved to {} and a new cloud file starts", file.string(),
                      error, aside->string());
        // The result shows in db, which Open sets only on success.
        Open(error, damaged);
    }
    if (db == nullptr) {
        throw CloudFailure("cloud file " + file.string() + " cannot be opened: " + error +
                           " (the folder must be writable; set cloud.embedded_path to choose another file)");
    }
    return db;
}

bool SqliteCloudTables::Open(std::string& error, bool& damaged) {
    damaged = false;
    std::error_code failure;
    // A folder that exists already is not a failure.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), failure);
    if (failure) {
        error = "the folder cannot be made: " + failure.message();
        return false;
    }
    // Looked at before SQLite opens the file, so a file of another kind is left as it was. A
    // missing or empty file passes and becomes a new database.
    if (!SqliteFile::HasDatabaseHeader(file)) {
        error = "it is not an SQLite database";
        damaged = true;
        return false;
    }
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Until the file has proved sound, closing must not checkpoint: that would write into it.
    if (rc == SQLITE_OK) rc = sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the check and the setup, since both may meet another process's lock.
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(handle, BusyMilliseconds);
    // The check comes before Setup, which may change the file. Each step runs only if those before
    // it succeeded, so rc holds the first failure.
    if (rc == SQLITE_OK) rc = SqliteFile::QuickCheck(handle, error);
    if (rc == SQLITE_OK) rc = SqliteFile::Exec(handle, Setup, error);
    // The file is sound, so closing may write the log back into it again.
    if (rc == SQLITE_OK) rc = sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (rc != SQLITE_OK) {
        // Read before the handle is closed, as the message belongs to it. SQLite can give a handle
        // even when opening failed, and it has to be closed too.
        if (error.empty()) error = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        damaged = SqliteFile::IsDamage(rc);
        return false;
    }
    // Set last: a connection that others can see has passed the check and has its tables.
    db = handle;
    return true;
}

void SqliteCloudTables::Transaction(const std::function<void()>& work) {
    std::string error;
    // IMMEDIATE takes the write lock at the start, so what the work reads cannot be changed by
    // another process before it writes. Transactions do not nest: SQLite refuses a second BEGIN,
    // which ends in Fail.
    if (SqliteFile::Exec(Connection(), "BEGIN IMMEDIATE", error) != SQLITE_OK) Fail("starting a transaction");
    try {
        work();
    } catch (...) {
        // The result is not looked at, so the caller gets the exception that stopped the work.
        SqliteFile::Exec(db, "ROLLBACK", error);
        throw;
    }
    if (SqliteFile::Exec(db, "COMMIT", error) != SQLITE_OK) {
        std::string ignored;
        // Autocommit is off while a transaction is open. A failed COMMIT may leave it open, for
        // instance when the file is busy, and the next BEGIN would then fail; if SQLite has
        // already rolled back, there is nothing to undo. The separate string keeps the reason of
        // the COMMIT for the message.
        if (sqlite3_get_autocommit(db) == 0) SqliteFile::Exec(db, "ROLLBACK", ignored);
        throw CloudFailure("cloud file " + file.string() + ": saving failed: " + error);
    }
}

std::optional<std::string> SqliteCloudTables::UserFor(const std::string& provider, const std::string& authId) {
    auto statement = SqliteFile::Prepare(Connection(), "SELECT user_id FROM logins WHERE provider = ?1 AND auth_id = ?2");
    if (!statement) Fail("reading a login");
    BindText(statement.get(), 1, provider);
    BindText(statement.get(), 2, authId);
    int rc = sqlite3_step(statement.get());
    // Provider and id form the primary key, so there is at most one row and no second step is
    // needed.
    if (rc == SQLITE_ROW) return SqliteFile::Text(statement.get(), 0);
    if (rc != SQLITE_DONE) Fail("reading a login");
    return std::nullopt;
}

void SqliteCloudTables::LinkUser(const std::string& provider, const std::string& authId, const std::string& userId) {
    // A plain INSERT: linking the same provider and id again breaks the primary key and throws,
    // rather than moving the login to another user.
    auto statement = SqliteFile::Prepare(Connection(), "INSERT INTO logins (provider, auth_id, user_id) VALUES (?1, ?2, ?3)");
    if (!statement) Fail("storing a login");
    BindText(statement.get(), 1, provider);
    BindText(statement.get(), 2, authId);
    BindText(statement.get(), 3, userId);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) Fail("storing a login");
}

std::optional<CloudTables::Row> SqliteCloudTables::Load(const std::string& className, const std::string& objectId) {
    auto statement =
        SqliteFile::Prepare(Connection(), "SELECT owner, fields FROM objects WHERE class = ?1 AND id = ?2");
    if (!statement) Fail("reading an object");
    BindText(statement.get(), 1, className);
    BindText(statement.get(), 2, objectId);
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("reading an object");
    // With exceptions turned off, text that is not JSON gives a discarded value instead of
    // throwing here.
    auto fields = CloudJson::Json::parse(SqliteFile::Text(statement.get(), 1), nullptr, false);
    CloudObject object = CloudJson::DecodeObject(className, fields);
    // The id is a column of its own and is given to the object after decoding.
    object.MarkSaved(objectId);
    return Row{std::move(object), SqliteFile::Text(statement.get(), 0)};
}

std::vector<CloudTables::Row> SqliteCloudTables::LoadClass(const std::string& className) {
    // The ids are compared as text, so "a10" comes before "a9".
    auto statement = SqliteFile::Prepare(Connection(), "SELECT id, owner, fields FROM objects WHERE class = ?1 ORDER BY id");
    if (!statement) Fail("reading objects");
    BindText(statement.get(), 1, className);
    std::vector<Row> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto fields = CloudJson::Json::parse(SqliteFile::Text(statement.get(), 2), nullptr, false);
        CloudObject object = CloudJson::DecodeObject(className, fields);
        object.MarkSaved(SqliteFile::Text(statement.get(), 0));
        rows.push_back({std::move(object), SqliteFile::Text(statement.get(), 1)});
    }
    // The loop also ends on an error; the rows read so far are then dropped, so a caller never
    // takes a part for the whole class.
    if (rc != SQLITE_DONE) Fail("reading objects");
    return rows;
}

void SqliteCloudTables::Put(const Row& row) {
    // Replaces the whole row, owner included: fields the new object lacks are not kept from the
    // old one.
    auto statement = SqliteFile::Prepare(
        Connection(), "INSERT OR REPLACE INTO objects (class, id, owner, fields) VALUES (?1, ?2, ?3, ?4)");
    if (!statement) Fail("storing an object");
    BindText(statement.get(), 1, row.object.ClassName());
    BindText(statement.get(), 2, row.object.ObjectId());
    BindText(statement.get(), 3, row.owner);
    BindText(statement.get(), 4, CloudJson::EncodeFields(row.object, false).dump());
    if (sqlite3_step(statement.get()) != SQLITE_DONE) Fail("storing an object");
}

}  // namespace sugarloop
