#include "platform/cloud/CloudBackends.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <map>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/MemoryCloudStore.h"
#include "platform/Settings.h"
#include "platform/http/ParseCloudStore.h"
#include "platform/sqlite/SqliteCloudStore.h"

namespace sugarloop {

namespace {

// A memory store that the folder's clients share, as clients of one server would.
class SharedMemoryClient final : public CloudStore {
public:
    explicit SharedMemoryClient(std::shared_ptr<MemoryCloudStore> cloud) : cloud(std::move(cloud)) {}
    CloudTask<CloudObject> LogIn(const CloudAuth& auth) override { return cloud->LogIn(auth); }
    std::optional<CloudObject> CurrentUser() const override { return cloud->CurrentUser(); }
    CloudTask<CloudDone> LogOut() override { return cloud->LogOut(); }
    CloudTask<CloudObject> Save(const CloudObject& object) override { return cloud->Save(object); }
    CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) override { return cloud->Find(query); }

private:
    std::shared_ptr<MemoryCloudStore> cloud;
};

}  // namespace

ParseTarget ParseTargetFromEnvironment() {
    const char* fragment = std::getenv("SUGARLOOP_PARSE_SETTINGS");
    if (fragment == nullptr || *fragment == '\0') return {};
    std::string error;
    Settings settings = Settings::Parse(fragment, &error);
    if (!error.empty() || settings.cloudBackend != "parse") {
        throw std::runtime_error("SUGARLOOP_PARSE_SETTINGS is not a Parse settings fragment: " + error);
    }
    return {settings.cloudServerUrl, settings.cloudAppId};
}

std::string ClosedLocalUrl() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/parse";
}

std::vector<CloudBackend> CloudBackends() {
    std::vector<CloudBackend> backends;
    backends.push_back({"Memory",
                        [](const ScratchFolder& folder) -> std::unique_ptr<CloudStore> {
                            static std::map<std::string, std::weak_ptr<MemoryCloudStore>> clouds;
                            auto cloud = clouds[folder.Path().string()].lock();
                            if (!cloud) {
                                cloud = std::make_shared<MemoryCloudStore>();
                                clouds[folder.Path().string()] = cloud;
                            }
                            return std::make_unique<SharedMemoryClient>(cloud);
                        },
                        [](const ScratchFolder&) -> std::unique_ptr<CloudStore> {
                            auto store = std::make_unique<MemoryCloudStore>();
                            store->SetDown(true);
                            return store;
                        }});
    backends.push_back({"Embedded",
                        [](const ScratchFolder& folder) -> std::unique_ptr<CloudStore> {
                            return std::make_unique<SqliteCloudStore>(folder.Path() / "cloud.sqlite");
                        },
                        [](const ScratchFolder& folder) -> std::unique_ptr<CloudStore> {
                            // A folder that cannot be made: a plain file stands where it would be.
                            folder.Write("occupied", "not a folder");
                            return std::make_unique<SqliteCloudStore>(folder.Path() / "occupied" / "cloud.sqlite");
                        }});
    ParseTarget parse = ParseTargetFromEnvironment();
    if (!parse.serverUrl.empty()) {
        backends.push_back({"Parse",
                            [parse](const ScratchFolder&) -> std::unique_ptr<CloudStore> {
                                return std::make_unique<ParseCloudStore>(parse.serverUrl, parse.appId, 10.0);
                            },
                            [parse](const ScratchFolder&) -> std::unique_ptr<CloudStore> {
                                return std::make_unique<ParseCloudStore>(ClosedLocalUrl(), parse.appId, 2.0);
                            }});
    }
    return backends;
}

}  // namespace sugarloop
