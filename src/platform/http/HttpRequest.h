#pragma once

#include <atomic>
#include <string>

#include "platform/http/HttpReply.h"

namespace sugarloop {

// Blocking HTTP requests for worker threads. Each is bounded by `timeoutSeconds` and ends early
// once `cancel` is set, so a thread waiting on one can always be joined.
class HttpRequest {
public:
    static HttpReply Get(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel);
    static HttpReply PostJson(const std::string& url, const std::string& body, double timeoutSeconds,
                              const std::atomic<bool>& cancel);
    // Whether a connection to the address's host can be opened.
    static bool Connects(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancel);
};

}  // namespace sugarloop
