/*
 * Each request goes to the backend first, and the task it returns is given a completion handler
 * that books the outcome in the statistics and, for a save, in the ledger. The caller gets that
 * same task back, so it sees the backend's own result or error.
 */
#include "MeasuredCloudStore.h"

#include <chrono>

namespace sugarloop::tools {

MeasuredCloudStore::MeasuredCloudStore(std::unique_ptr<CloudStore> backend, LoadStats& stats, PlayerLedger& ledger)
    : stats(stats), ledger(ledger), backend(std::move(backend)) {}

template <typename T>
CloudTask<T> MeasuredCloudStore::Measured(std::string request, CloudTask<T> task, std::function<void(bool)> then) {
    // The backend has already been called when the clock starts, since the task is an argument;
    // time spent inside that call isn't measured.
    const auto started = std::chrono::steady_clock::now();
    task.OnCompleted([this, request = std::move(request), started, then = std::move(then)](const CloudTask<T>& done) {
        const auto latency = std::chrono::steady_clock::now() - started;
        if (done.IsFaulted()) {
            ++failures;
            stats.Failed(request, latency, done.Error());
        } else {
            stats.Succeeded(request, latency);
        }
        if (then) then(!done.IsFaulted());
    });
    return task;
}

CloudTask<CloudObject> MeasuredCloudStore::LogIn(const CloudAuth& auth) { return Measured("login", backend->LogIn(auth)); }

CloudTask<CloudDone> MeasuredCloudStore::LogOut() { return Measured("logout", backend->LogOut()); }

CloudTask<CloudObject> MeasuredCloudStore::Save(const CloudObject& object) {
    // The handler keeps its own copy of the object, because the caller's reference may be gone
    // when the answer comes.
    return Measured(object.IsNew() ? "create" : "update", backend->Save(object), [this, object](bool acknowledged) { ledger.Saved(object, acknowledged); });
}

CloudTask<std::vector<CloudObject>> MeasuredCloudStore::Find(const CloudQuery& query) { return Measured("find", backend->Find(query)); }

}  // namespace sugarloop::tools
