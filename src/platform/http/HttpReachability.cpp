/*
 * Probes the configured addresses in turn on a worker thread and publishes the outcome in an
 * atomic flag that readers need no lock for. One accepted connection settles a round, and the
 * worker then sleeps until the next period or until destruction.
 */
#include "platform/http/HttpReachability.h"

#include <chrono>

#include "platform/http/HttpRequest.h"

namespace sugarloop {

HttpReachability::HttpReachability(std::vector<std::string> urls, double timeoutSeconds, double periodSeconds)
    : timeoutSeconds(timeoutSeconds), periodSeconds(periodSeconds) {
    for (std::string& url : urls) {
        if (!url.empty()) this->urls.push_back(std::move(url));
    }
    reachable = this->urls.empty();
    if (!this->urls.empty()) worker = std::thread([this] { Run(); });
}

HttpReachability::~HttpReachability() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so the worker cannot miss the wake between testing `cancel` and
        // falling asleep.
        cancel = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void HttpReachability::Run() {
    while (!cancel) {
        bool any = false;
        for (const std::string& url : urls) {
            if (cancel) return;
            if (HttpRequest::Connects(url, timeoutSeconds, cancel)) {
                any = true;
                break;
            }
        }
        reachable = any;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::chrono::duration<double>(periodSeconds), [&] { return cancel.load(); });
    }
}

}  // namespace sugarloop
