#pragma once

#include <deque>
#include <functional>

#include "platform/LocalCloudStore.h"

namespace sugarloop {

// The cloud store in memory, for tests: the access rules of every backend, requests carried out
// as they are made. Tests can hold requests back to see the game wait for them, and take the
// store down to see requests fail.
class MemoryCloudStore final : public LocalCloudStore {
public:
    MemoryCloudStore();

    // While held, requests stay pending until RunPending.
    void HoldRequests(bool hold);
    // Carries out the held requests in order; returns how many ran.
    int RunPending();
    // While down, every request fails as an unreachable server's would.
    void SetDown(bool down);

    // Every object of the class, as stored (tests look at records with this).
    std::vector<CloudObject> Stored(const std::string& className);

protected:
    void Run(std::function<void()> work) override;

private:
    bool hold = false;
    std::deque<std::function<void()>> pending;
};

}  // namespace sugarloop
