/*
 * Gives the local cloud store its SQLite tables and passes the work it wants run to a worker
 * thread.
 */
#include "platform/sqlite/SqliteCloudStore.h"

#include "platform/sqlite/SqliteCloudTables.h"

namespace sugarloop {

SqliteCloudStore::SqliteCloudStore(std::filesystem::path file)
    : LocalCloudStore(std::make_unique<SqliteCloudTables>(std::move(file))) {}

SqliteCloudStore::~SqliteCloudStore() = default;

void SqliteCloudStore::Run(std::function<void()> work) { worker.Post(std::move(work)); }

}  // namespace sugarloop
