#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CloudStore.h"

namespace sugarloop {

// A client of another cloud store that notes every field each save sends, in order: what the
// game pushed, as the server would see it.
class RecordingCloudStore final : public CloudStore {
public:
    struct Write {
        std::string className;
        std::string key;
        CloudValue value;
    };

    explicit RecordingCloudStore(std::shared_ptr<CloudStore> cloud) : cloud(std::move(cloud)) {}

    const std::vector<Write>& Writes() const { return writes; }
    // Requests sent, by kind.
    int Saves() const { return saves; }
    int Finds() const { return finds; }

    CloudTask<CloudObject> LogIn(const CloudAuth& auth) override { return cloud->LogIn(auth); }
    std::optional<CloudObject> CurrentUser() const override { return cloud->CurrentUser(); }
    CloudTask<CloudDone> LogOut() override { return cloud->LogOut(); }
    CloudTask<CloudObject> Save(const CloudObject& object) override {
        for (const auto& [key, value] : object.Fields()) {
            if (object.IsNew() || object.IsDirty(key)) writes.push_back({object.ClassName(), key, value});
        }
        ++saves;
        return cloud->Save(object);
    }
    CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) override {
        ++finds;
        return cloud->Find(query);
    }

private:
    std::shared_ptr<CloudStore> cloud;
    std::vector<Write> writes;
    int saves = 0;
    int finds = 0;
};

}  // namespace sugarloop
