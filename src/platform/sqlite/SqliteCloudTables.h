#pragma once

#include <filesystem>

#include "platform/CloudTables.h"

struct sqlite3;

namespace sugarloop {

// Users and objects of the embedded cloud in one SQLite file, which several game processes may
// share (each holding its own connection; WAL lets them read while one writes). Opened at the
// first call, on the caller's thread. A damaged file is never written: it is moved aside under a
// time-stamped name and a new one starts. A place that cannot be written fails each call with
// the reason, and the next call tries again.
class SqliteCloudTables final : public CloudTables {
public:
    explicit SqliteCloudTables(std::filesystem::path file);
    ~SqliteCloudTables() override;
    SqliteCloudTables(const SqliteCloudTables&) = delete;
    SqliteCloudTables& operator=(const SqliteCloudTables&) = delete;

    void Transaction(const std::function<void()>& work) override;
    std::optional<std::string> UserFor(const std::string& provider, const std::string& authId) override;
    void LinkUser(const std::string& provider, const std::string& authId, const std::string& userId) override;
    std::optional<Row> Load(const std::string& className, const std::string& objectId) override;
    std::vector<Row> LoadClass(const std::string& className) override;
    void Put(const Row& row) override;

private:
    sqlite3* Connection();
    // Ready, or the reason and whether the file itself is at fault.
    bool Open(std::string& error, bool& damaged);
    [[noreturn]] void Fail(std::string_view doing) const;

    std::filesystem::path file;
    sqlite3* db = nullptr;
};

}  // namespace sugarloop
