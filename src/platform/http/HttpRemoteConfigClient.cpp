/*
 * Fetches a JSON object of settings on a worker thread and delivers it from Poll. Fetch collects
 * callbacks in `waiting` and starts a request if one is needed; Run leaves its outcome in `result`
 * and `finished` under `mutex`; Poll picks that up and answers all the waiting callbacks.
 */
#include "platform/http/HttpRemoteConfigClient.h"

#include <spdlog/spdlog.h>

#include "platform/http/HttpRequest.h"

namespace sugarloop {

HttpRemoteConfigClient::HttpRemoteConfigClient(std::string url, double timeoutSeconds)
    : url(std::move(url)), timeoutSeconds(timeoutSeconds) {}

HttpRemoteConfigClient::~HttpRemoteConfigClient() {
    cancel = true;
    if (worker.joinable()) worker.join();
}

void HttpRemoteConfigClient::Fetch(double cacheSeconds, std::function<void(bool fetched)> done) {
    waiting.push_back(std::move(done));
    // One request serves every fetch asked for while it runs.
    if (worker.joinable() || answerWithoutAsking) return;
    bool fresh = lastSuccess && Steady::now() - *lastSuccess < std::chrono::duration<double>(cacheSeconds);
    if (url.empty() || fresh) {
        // Left for the next Poll, so `done` does not run inside Fetch.
        answerWithoutAsking = true;
        return;
    }
    {
        std::lock_guard lock(mutex);
        finished = false;
        result.reset();
    }
    worker = std::thread([this] { Run(); });
}

void HttpRemoteConfigClient::Run() {
    HttpReply reply = HttpRequest::Get(url, timeoutSeconds, cancel);
    std::optional<nlohmann::json> object;
    if (!reply.error.empty()) {
        spdlog::warn("remote settings: {} did not answer: {}", url, reply.error);
    } else if (!reply.Ok()) {
        spdlog::warn("remote settings: {} answered HTTP {}", url, reply.status);
    } else {
        nlohmann::json parsed = nlohmann::json::parse(reply.body, nullptr, false);
        if (parsed.is_object()) {
            object = std::move(parsed);
        } else {
            spdlog::warn("remote settings: {} did not send a JSON object", url);
        }
    }
    std::lock_guard lock(mutex);
    result = std::move(object);
    finished = true;
}

void HttpRemoteConfigClient::Poll() {
    bool fetched = false;
    if (answerWithoutAsking) {
        answerWithoutAsking = false;
        // Fresh cached values count as fetched; with no address nothing was.
        fetched = !url.empty();
    } else {
        std::optional<nlohmann::json> object;
        {
            std::lock_guard lock(mutex);
            if (!finished) return;
            finished = false;
            object = std::move(result);
        }
        worker.join();
        // A failure leaves `lastSuccess` as it was, so it does not make old values look fresh.
        if (object) {
            lastSuccess = Steady::now();
            Fetched(std::move(*object));
            fetched = true;
        }
    }
    // The list is emptied before the calls, so a callback that fetches again joins a new round.
    for (auto& done : std::exchange(waiting, {})) {
        if (done) done(fetched);
    }
}

}  // namespace sugarloop
