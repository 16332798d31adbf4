#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/NetworkReachability.h"

namespace sugarloop {

// Reachability on the desktop: whether any of the configured services accepts a connection,
// probed on a worker thread now and every `periodSeconds`. With no service configured nothing
// needs the network and the answer is yes; otherwise no until a probe has succeeded.
class HttpReachability final : public NetworkReachability {
public:
    HttpReachability(std::vector<std::string> urls, double timeoutSeconds, double periodSeconds = 30);
    ~HttpReachability() override;

    bool IsReachable() const override { return reachable; }

private:
    void Run();

    std::vector<std::string> urls;
    const double timeoutSeconds;
    const double periodSeconds;
    std::atomic<bool> reachable;
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable wake;
    std::thread worker;
};

}  // namespace sugarloop
