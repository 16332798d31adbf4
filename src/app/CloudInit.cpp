/*
 * Picks the cloud backend from the settings and hands it to the caller, who owns it; a backend
 * name other than "parse" gets the embedded SQLite store.
 */
#include "app/CloudInit.h"

#include <spdlog/spdlog.h>

#include "platform/Settings.h"
#include "platform/http/ParseCloudStore.h"
#include "platform/sqlite/SqliteCloudStore.h"

namespace sugarloop {

std::unique_ptr<CloudStore> CloudInit::Start(const Settings& settings, const std::filesystem::path& dataDir) {
    if (settings.cloudBackend == "parse") {
        spdlog::info("cloud: Parse Server at {} (application {})", settings.cloudServerUrl, settings.cloudAppId);
        return std::make_unique<ParseCloudStore>(settings.cloudServerUrl, settings.cloudAppId, settings.httpTimeoutSeconds);
    }
    std::filesystem::path file = settings.cloudEmbeddedPath.empty() ? std::filesystem::path(SqliteCloudStore::DefaultFileName)
                                                                     : std::filesystem::path(settings.cloudEmbeddedPath);
    // Relative paths start at the data folder, not the working directory: with dataDir /d,
    // saves/c.db becomes /d/saves/c.db, while /c.db stays.
    if (file.is_relative()) file = dataDir / file;
    spdlog::info("cloud: embedded in {}", file.string());
    return std::make_unique<SqliteCloudStore>(file);
}

}  // namespace sugarloop
