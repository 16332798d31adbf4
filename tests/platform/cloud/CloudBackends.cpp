/*
 * Supplies the cloud stores that tests can be run against, each as a name with two factories: one
 * for a working store and one for a store that cannot be reached. The in-memory and SQLite stores
 * are always offered; the Parse store joins them only when an environment variable names a server.
 * State belongs to the scratch folder for the first two, so stores made for the same folder see
 * the same data.
 */
#include "platform/cloud/CloudBackends.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/MemoryCloudStore.h"
#include "platform/Settings.h"
#include "platform/http/ParseCloudStore.h"
#include "platform/sqlite/SqliteCloudStore.h"
#include "support/RecordingCloudStore.h"

namespace sugarloop {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// An unset or empty variable gives an empty target, which CloudBackends takes as leave Parse out.
// A variable that is set but does not parse, or names another backend, throws, so a mistyped
// setting cannot pass as a run without Parse.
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

// Finds a local port on which nothing listens, so that a connection to it is refused at once. The
// socket is bound but never put into listening, and is closed before the address is returned.
std::string ClosedLocalUrl() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero from the initialisation above, which asks the system to pick a free
    // one; getsockname then reads back which it chose.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/parse";
}

std::vector<CloudBackend> CloudBackends() {
    std::vector<CloudBackend> backends;
    backends.push_back({"Memory",
                        [](const ScratchFolder& folder) -> std::unique_ptr<CloudStore> {
                            // Kept for the run, as a server outlives its clients; named by a mark in
                            // the folder, so that a later folder of the same name gets a cloud of its own.
                            static std::vector<std::shared_ptr<MemoryCloudStore>> clouds;
                            const auto mark = folder.Path() / "memory-cloud";
                            if (!std::filesystem::exists(mark)) {
                                // The mark holds the index the new cloud is about to get, so it
                                // must be written before the push. With two clouds already kept,
                                // the mark reads 2 and the new cloud lands at index 2.
                                folder.Write("memory-cloud", std::to_string(clouds.size()));
                                clouds.push_back(std::make_shared<MemoryCloudStore>());
                            }
                            // Each call wraps the cloud in a new recording store, while the cloud
                            // itself is shared and keeps its contents between them.
                            return std::make_unique<RecordingCloudStore>(clouds.at(std::stoul(ReadText(mark))));
                        },
                        [](const ScratchFolder&) -> std::unique_ptr<CloudStore> {
                            auto store = std::make_unique<MemoryCloudStore>();
                            store->SetDown(true);
                            return store;
                        }});
    backends.push_back({"Embedded",
                        [](const ScratchFolder& folder) -> std::unique_ptr<CloudStore> {
                            // The database is a file in the folder, so a second store made for
                            // that folder opens the same data.
                            return std::make_unique<SqliteCloudStore>(folder.Path() / "cloud.sqlite");
                        },
                        [](const ScratchFolder& folder) -> std::unique_ptr<CloudStore> {
                            // A folder that cannot be made: a plain file stands where it would be.
                            folder.Write("occupied", "not a folder");
                            return std::make_unique<SqliteCloudStore>(folder.Path() / "occupied" / "cloud.sqlite");
                        }});
    ParseTarget parse = ParseTargetFromEnvironment();
    if (!parse.serverUrl.empty()) {
        // Both factories capture the target by value, as they are called after this function's
        // local variable is gone.
        backends.push_back({"Parse",
                            [parse](const ScratchFolder&) -> std::unique_ptr<CloudStore> {
                                return std::make_unique<ParseCloudStore>(parse.serverUrl, parse.appId, 10.0);
                            },
                            [parse](const ScratchFolder&) -> std::unique_ptr<CloudStore> {
                                // The closed address is looked up anew for each store, when the
                                // factory runs, not once when the list is built.
                                return std::make_unique<ParseCloudStore>(ClosedLocalUrl(), parse.appId, 2.0);
                            }});
    }
    return backends;
}

}  // namespace sugarloop
