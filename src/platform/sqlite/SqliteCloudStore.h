#pragma once

#include <filesystem>

#include "platform/LocalCloudStore.h"
#include "platform/SerialWorker.h"

namespace sugarloop {

// The embedded cloud: the cloud store in one SQLite file on this machine (see SqliteCloudTables),
// with the server's access rules. Requests run in order on a worker thread, so a frame never
// waits for the disk; destruction finishes the requests already made.
class SqliteCloudStore final : public LocalCloudStore {
public:
    static constexpr std::string_view DefaultFileName = "cloud.sqlite";

    explicit SqliteCloudStore(std::filesystem::path file);
    ~SqliteCloudStore() override;

protected:
    void Run(std::function<void()> work) override;

private:
    SerialWorker worker;
};

}  // namespace sugarloop
