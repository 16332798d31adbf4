#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/http/HttpReply.h"

namespace sugarloop {

// Posts analytics records to a collector as JSON batches, {"events": [...]}, from a worker
// thread; Enqueue never waits for the network. A batch that fails stays queued for the next
// try; past `maxQueued` records the oldest are dropped so an absent collector cannot eat memory.
// Destruction abandons a transfer in flight and makes at most one short last attempt.
class HttpAnalyticsPoster {
public:
    HttpAnalyticsPoster(std::string url, double timeoutSeconds, std::size_t batchSize = 20, std::size_t maxQueued = 1000);
    ~HttpAnalyticsPoster();
    HttpAnalyticsPoster(const HttpAnalyticsPoster&) = delete;
    HttpAnalyticsPoster& operator=(const HttpAnalyticsPoster&) = delete;

    void Enqueue(nlohmann::json record);
    // Sends what is queued without waiting for a full batch.
    void Flush();

    // Records posted and acknowledged by the collector so far.
    std::size_t Delivered() const { return delivered; }

private:
    void Run();
    // The first `count` queued records as one batch; the lock is held.
    std::string Batch(std::size_t count) const;
    // The short last attempt of a closing poster; takes the lock back before it returns.
    void PostLast(std::unique_lock<std::mutex>& lock);
    void Warn(const HttpReply& reply) const;

    const std::string url;
    const double timeoutSeconds;
    const std::size_t batchSize;
    const std::size_t maxQueued;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<nlohmann::json> queue;
    bool flushAsked = false;
    bool stopping = false;
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> delivered{0};
    std::thread worker;
};

}  // namespace sugarloop
