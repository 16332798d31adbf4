#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "platform/CloudStore.h"
#include "platform/CloudTables.h"

namespace sugarloop {

// A cloud store kept on this machine: the access rules of the cloud (see CloudStore) over tables
// that a subclass provides, each request run by the subclass's Run (at once, or on a worker).
class LocalCloudStore : public CloudStore {
public:
    CloudTask<CloudObject> LogIn(const CloudAuth& auth) override;
    std::optional<CloudObject> CurrentUser() const override;
    CloudTask<CloudDone> LogOut() override;
    CloudTask<CloudObject> Save(const CloudObject& object) override;
    CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) override;

protected:
    explicit LocalCloudStore(std::unique_ptr<CloudTables> tables);

    // Carries out one request's work, in the order requests were made.
    virtual void Run(std::function<void()> work) = 0;

    CloudTables& Tables() { return *tables; }

private:
    template <typename T>
    CloudTask<T> Request(std::function<T()> work);

    using Row = CloudTables::Row;

    CloudObject SaveAs(const std::string& userId, const CloudObject& object);
    CloudObject Insert(const std::string& userId, const CloudObject& object);
    std::vector<CloudObject> FindAs(const std::string& userId, const CloudQuery& query);
    // A user object as the given user may see it.
    CloudObject UserSeenBy(const std::string& viewerId, const CloudObject& user) const;
    std::string NewId();
    std::string CurrentUserId() const;

    std::unique_ptr<CloudTables> tables;
    std::mt19937_64 idSource{std::random_device{}()};

    mutable std::mutex userMutex;
    std::optional<CloudObject> currentUser;
};

}  // namespace sugarloop
