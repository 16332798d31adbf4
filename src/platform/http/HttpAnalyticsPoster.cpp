#include "platform/http/HttpAnalyticsPoster.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/http/HttpRequest.h"

namespace sugarloop {

namespace {
// After a failed post the worker waits this long before it tries again.
constexpr auto retryPause = std::chrono::seconds(30);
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
        // On the way out one last attempt is made for what is left, bounded by the time-out.
        if (stopping) cancel = lastFailed;
        if (queue.empty()) {
            if (stopping) return;
            flushAsked = false;
            continue;
        }
        std::size_t count = std::min(queue.size(), batchSize);
        nlohmann::json batch = {{"events", nlohmann::json::array()}};
        for (std::size_t i = 0; i < count; ++i) batch["events"].push_back(queue[i]);
        lock.unlock();
        HttpReply reply = HttpRequest::PostJson(url, batch.dump(), timeoutSeconds, cancel);
        lock.lock();
        lastFailed = !reply.Ok();
        if (lastFailed) {
            spdlog::warn("analytics: posting to {} failed: {}", url,
                         reply.error.empty() ? "HTTP " + std::to_string(reply.status) : reply.error);
            if (stopping) return;
            continue;
        }
        // Records may have been dropped from the front while the lock was free.
        count = std::min(count, queue.size());
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
        delivered += count;
        if (queue.size() < batchSize) flushAsked = flushAsked && !queue.empty();
    }
}

}  // namespace sugarloop
