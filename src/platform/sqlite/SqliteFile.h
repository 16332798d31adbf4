#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <sqlite3.h>

namespace sugarloop {

// What the SQLite stores share: statements, the soundness check, and moving a damaged file aside.
class SqliteFile {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    static int Exec(sqlite3* db, const char* sql, std::string& error);
    static Statement Prepare(sqlite3* db, const char* sql);
    static std::string Text(sqlite3_stmt* row, int column);
    // Runs a statement without parameters and hands each row to onRow.
    static int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow,
                     std::string& error);
    // Reads every page; a fault found is SQLITE_CORRUPT with the fault in `error`.
    static int QuickCheck(sqlite3* db, std::string& error);
    // Looked at before SQLite opens the file, so that a file which is no database at all is kept as
    // it is, side files included: SQLite would clear a journal it cannot read. An empty file is a
    // new store, or one whose pages are all still in the log.
    static bool HasDatabaseHeader(const std::filesystem::path& file);
    // Whether an open failure is the file's own fault rather than the place's (no access, full
    // disk, locked).
    static bool IsDamage(int rc);
    // Renames the file and its side files under a time-stamped name next to it; the new name, or
    // nothing with the reason in `error`.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace sugarloop
