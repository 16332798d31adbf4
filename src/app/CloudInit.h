#pragma once

#include <filesystem>
#include <memory>

namespace sugarloop {

class CloudStore;
class Settings;

// Starts the cloud object-store client the settings name: the embedded SQLite cloud (its file
// beside the profile store unless `cloud.embedded_path` says otherwise), or a Parse Server with
// its application id and no client key.
class CloudInit {
public:
    static std::unique_ptr<CloudStore> Start(const Settings& settings, const std::filesystem::path& dataDir);
};

}  // namespace sugarloop
