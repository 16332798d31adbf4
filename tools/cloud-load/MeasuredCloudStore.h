#pragma once

#include <atomic>
#include <memory>

#include "LoadStats.h"
#include "PlayerLedger.h"
#include "platform/CloudStore.h"

namespace sugarloop::tools {

// The store a simulated player's game code talks to: passes every request to the real backend,
// times it, counts its failures, and keeps in the ledger what each save sent and whether the
// server acknowledged it. The backend can be replaced between syncs, as a player whose server
// went away reaches another one behind the load balancer.
class MeasuredCloudStore final : public CloudStore {
public:
    MeasuredCloudStore(std::unique_ptr<CloudStore> backend, LoadStats& stats, PlayerLedger& ledger);
    ~MeasuredCloudStore() override { backend.reset(); }

    void Replace(std::unique_ptr<CloudStore> next) { backend = std::move(next); }
    // Failures since the last call, which resets the count.
    int TakeFailures() { return failures.exchange(0); }

    CloudTask<CloudObject> LogIn(const CloudAuth& auth) override;
    std::optional<CloudObject> CurrentUser() const override { return backend->CurrentUser(); }
    CloudTask<CloudDone> LogOut() override;
    CloudTask<CloudObject> Save(const CloudObject& object) override;
    CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) override;

private:
    template <typename T>
    CloudTask<T> Measured(std::string request, CloudTask<T> task, std::function<void(bool)> then = {});

    LoadStats& stats;
    PlayerLedger& ledger;
    std::atomic<int> failures{0};
    // Last, so that the requests it cancels when it goes still find the counters above.
    std::unique_ptr<CloudStore> backend;
};

}  // namespace sugarloop::tools
