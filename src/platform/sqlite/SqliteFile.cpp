/*
 * Small helpers around SQLite's C interface, and the handling of files that are damaged. Exec and
 * Query return SQLite's result codes and give the reason as text, while Prepare leaves the error
 * on the connection. QuickCheck turns a bad verdict into a result code that IsDamage recognises.
 * MoveAside renames the database with its side files.
 */
#include "platform/sqlite/SqliteFile.h"

#include <cstring>
#include <ctime>
#include <fstream>

namespace sugarloop {

namespace {

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Local time down to the second, without characters that are awkward in file names.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return text;
}

}  // namespace

int SqliteFile::Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The text is set only on failure; after a success it keeps what it held before.
    if (rc != SQLITE_OK) error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

SqliteFile::Statement SqliteFile::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // Null when the SQL could not be prepared. Otherwise the statement is finalized when its owner
    // goes out of scope, also during an exception.
    return Statement(statement, sqlite3_finalize);
}

std::string SqliteFile::Text(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // Copied because SQLite's text lasts only until the next step or finalize. A NULL column gives
    // an empty string.
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

int SqliteFile::Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow, std::string& error) {
    Statement statement = Prepare(db, sql);
    // The code left by Prepare, returned when there is no statement to step.
    int rc = sqlite3_errcode(db);
    if (statement) {
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
        if (rc == SQLITE_DONE) return SQLITE_OK;
    }
    error = sqlite3_errmsg(db);
    return rc;
}

// Reads every page; the one row is "ok" for a sound file, otherwise the rows list the faults.
int SqliteFile::QuickCheck(sqlite3* db, std::string& error) {
    std::string verdict;
    int rc = Query(
        db, "PRAGMA quick_check",
        [&verdict](sqlite3_stmt* row) {
            // The first row is enough: it is either "ok" or the first fault, which becomes the
            // reason.
            if (verdict.empty()) verdict = Text(row, 0);
        },
        error);
    if (rc == SQLITE_OK && verdict != "ok") {
        error = verdict;
        return SQLITE_CORRUPT;
    }
    return rc;
}

bool SqliteFile::HasDatabaseHeader(const std::filesystem::path& file) {
    static constexpr char magic[] = "SQLite format 3";
    std::ifstream in(file, std::ios::binary);
    // 16 bytes, as the zero that ends the text is part of the file's header too.
    char header[sizeof magic] = {};
    in.read(header, sizeof header);
    // Nothing read means a missing or empty file, which SQLite can start afresh. A shorter or
    // different beginning is refused.
    return in.gcount() == 0 || std::memcmp(header, magic, sizeof magic) == 0;
}

bool SqliteFile::IsDamage(int rc) {
    // The low byte is the primary code: an extended code such as 267 gives 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
        return true;
    default:
        return false;
    }
}

std::optional<std::filesystem::path> SqliteFile::MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stem = file.string() + ".damaged-" + Stamp();
    std::string aside = stem;
    std::error_code failure;
    // Two moves within the same second get different names: the second ends in "-2", the third in
    // "-3".
    for (int copy = 2; std::filesystem::exists(aside, failure); ++copy) aside = stem + "-" + std::to_string(copy);
    // The side files keep SQLite's names next to the moved file: the kept set still opens as one
    // database, and no old log is replayed into the new store.
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file.string() + std::string(suffix);
        // Side files exist only in some states of the database, so a missing one is no failure.
        if (!std::filesystem::exists(from, failure)) continue;
        std::filesystem::rename(from, aside + std::string(suffix), failure);
        if (failure) {
            error = "moving " + from.string() + " aside failed: " + failure.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace sugarloop
