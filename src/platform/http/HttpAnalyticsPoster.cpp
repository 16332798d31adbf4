#include "platform/http/HttpAnalyticsPoster.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/http/HttpRequest.h"

namespace sugarloop {

namespace {
// After a failed post the worker waits this long before it tries again.
constexpr auto retryPause = std::chrono::seconds(30);
// Closing the game makes one short last attempt for what is left; it never waits longer.
constexpr double lastAttemptSeconds = 0.5;
}  // namespace

HttpAnalyticsPoster::HttpAnalyticsPoster(std::string url, double timeoutSeconds, std::size_t batchSize,
                                         std::size_t maxQueued)
    : url(std::move(url)),
      timeoutSeconds(timeoutSeconds),
      batchSize(batchSize == 0 ? 1 : batchSize),
      maxQueued(maxQueued < this->batchSize ? this->batchSize : maxQueued),
      worker([this] { Run(); }) {}

HttpAnalyticsPoster::~HttpAnalyticsPoster() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // A transfer in flight is abandoned: a slow or silent collector must not hold up quitting.
    cancel = true;
    wake.notify_all();
    worker.join();
}

void HttpAnalyticsPoster::Enqueue(nlohmann::json record) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(record));
        if (queue.size() > maxQueued) {
            queue.pop_front();
            spdlog::warn("analytics: collector {} is behind; dropped the oldest record", url);
        }
        if (queue.size() < batchSize) return;
    }
    wake.notify_all();
}

void HttpAnalyticsPoster::Flush() {
    {
        std::lock_guard lock(mutex);
        flushAsked = true;
    }
    wake.notify_all();
}

void HttpAnalyticsPoster::Run() {
    std::unique_lock lock(mutex);
    bool lastFailed = false;
    while (true) {
        auto due = [&] { return stopping || (!queue.empty() && (flushAsked || queue.size() >= batchSize)); };
        if (lastFailed) {
            wake.wait_for(lock, retryPause, [&] { return stopping; });
        } else {
            wake.wait(lock, due);
        }
        if (stopping) {
            // A collector that just failed is not asked again on the way out.
            if (!lastFailed && !queue.empty()) PostLast(lock);
            return;
        }
        if (queue.empty()) {
            flushAsked = false;
            continue;
        }
        std::size_t count = std::min(queue.size(), batchSize);
        const std::string batch = Batch(count);
        lock.unlock();
        HttpReply reply = HttpRequest::PostJson(url, batch, timeoutSeconds, cancel);
        lock.lock();
        lastFailed = !reply.Ok();
        if (lastFailed) {
            if (!stopping) Warn(reply);
            continue;
        }
        // Records may have been dropped from the front while the lock was free.
        count = std::min(count, queue.size());
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
        delivered += count;
        if (queue.size() < batchSize) flushAsked = flushAsked && !queue.empty();
    }
}

std::string HttpAnalyticsPoster::Batch(std::size_t count) const {
    nlohmann::json batch = {{"events", nlohmann::json::array()}};
    for (std::size_t i = 0; i < count; ++i) batch["events"].push_back(queue[i]);
    return batch.dump();
}

void HttpAnalyticsPoster::PostLast(std::unique_lock<std::mutex>& lock) {
    const std::size_t count = std::min(queue.size(), batchSize);
    const std::string batch = Batch(count);
    lock.unlock();
    const std::atomic<bool> keepGoing{false};
    HttpReply reply = HttpRequest::PostJson(url, batch, std::min(timeoutSeconds, lastAttemptSeconds), keepGoing);
    lock.lock();
    if (reply.Ok()) {
        delivered += count;
    } else {
        Warn(reply);
    }
}

void HttpAnalyticsPoster::Warn(const HttpReply& reply) const {
    spdlog::warn("analytics: posting to {} failed: {}", url, reply.error.empty() ? "HTTP " + std::to_string(reply.status) : reply.error);
}

}  // namespace sugarloop
