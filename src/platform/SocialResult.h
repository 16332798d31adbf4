#pragma once

#include <string>
#include <utility>

namespace sugarloop {

// The answer to a login, a Graph request, a share or an app request. A failure carries `error`
// (never a token); a player who closed the dialog gives `cancelled`; otherwise `rawResult` is the
// reply as the network sent it (JSON text for Graph requests).
struct SocialResult {
    std::string error;
    bool cancelled = false;
    std::string rawResult;

    bool Failed() const { return !error.empty() || cancelled; }

    static SocialResult Reply(std::string raw) { return {{}, false, std::move(raw)}; }
    static SocialResult Error(std::string message) { return {std::move(message), false, {}}; }
    static SocialResult Cancelled() { return {{}, true, {}}; }
};

}  // namespace sugarloop
