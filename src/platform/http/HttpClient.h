#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/http/HttpCall.h"
#include "platform/http/HttpReply.h"

namespace sugarloop {

// Many HTTP requests in flight at once on one worker thread (a curl multi handle). Send returns
// at once; `done` runs on the worker when the request ends, within `timeoutSeconds`. A reply
// larger than `maxReplyBytes` ends the request with an error. Destruction ends what is still in
// flight with the error "cancelled" and joins. Header values are never logged.
class CurlLibrary;

class HttpClient {
public:
    using Done = std::function<void(HttpReply)>;

    explicit HttpClient(double timeoutSeconds, std::size_t maxReplyBytes = 8u << 20);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpCall call, Done done);

private:
    struct Transfer;

    void Loop();
    void StartQueued(void* multi, std::set<Transfer*>& running);

    const double timeoutSeconds;
    const std::size_t maxReplyBytes;

    const CurlLibrary* lib = nullptr;
    std::string loadError;
    std::mutex mutex;
    std::deque<std::pair<HttpCall, Done>> queued;
    std::atomic<bool> stopping{false};
    std::atomic<void*> multiHandle{nullptr};
    std::thread worker;
};

}  // namespace sugarloop
