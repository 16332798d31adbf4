#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/RemoteConfigClient.h"

namespace sugarloop {

// Remote settings as one JSON object (key → flag or number) served by GET at an address. The
// request runs on a worker thread; its outcome is delivered on the game thread by Poll. Without
// an address every fetch ends at once, unanswered, so the registered defaults apply.
class HttpRemoteConfigClient final : public RemoteConfigClient {
public:
    HttpRemoteConfigClient(std::string url, double timeoutSeconds);
    ~HttpRemoteConfigClient() override;

    void Fetch(double cacheSeconds, std::function<void(bool fetched)> done) override;
    void Poll() override;

private:
    using Steady = std::chrono::steady_clock;

    void Run();

    const std::string url;
    const double timeoutSeconds;
    std::vector<std::function<void(bool)>> waiting;
    std::optional<Steady::time_point> lastSuccess;
    bool answerWithoutAsking = false;
    std::thread worker;
    std::atomic<bool> cancel{false};

    // Filled by the worker, taken by Poll.
    std::mutex mutex;
    bool finished = false;
    std::optional<nlohmann::json> result;
};

}  // namespace sugarloop
