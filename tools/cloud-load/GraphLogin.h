#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/SocialAccessToken.h"

namespace sugarloop {
class CalendarClock;
class GraphSocialNetwork;
class HttpClient;
class PlayerPrefs;
}  // namespace sugarloop

namespace sugarloop::tools {

// One player's social login, made the way a player makes it: the game's device login on the Graph
// host, the code approved on the host's verification page for the player's own account (what
// the player does in the browser), and the token that the cloud login then carries. Driven one
// frame at a time; bounded by the code's expiry on the host.
class GraphLogin {
public:
    struct Host {
        std::string graphUrl;
        std::string appId;
        std::string clientToken;
        double timeoutSeconds = 10;
    };

    // `browser` sends the approvals of every player; it outlives the login.
    GraphLogin(const Host& host, std::string account, PlayerPrefs& prefs, CalendarClock& calendar, HttpClient& browser);
    ~GraphLogin();
    GraphLogin(const GraphLogin&) = delete;
    GraphLogin& operator=(const GraphLogin&) = delete;

    void Poll();
    bool Finished() const { return failed || token.has_value(); }
    // The login's token once it has succeeded; nothing while it waits or after it failed.
    const std::optional<SocialAccessToken>& Token() const { return token; }
    const std::string& Error() const { return error; }

private:
    void Approve(const std::string& userCode, const std::string& verificationUri);

    const std::string account;
    HttpClient& browser;
    std::unique_ptr<GraphSocialNetwork> network;
    std::optional<SocialAccessToken> token;
    bool failed = false;
    std::string error;
    // Set on the browser's worker when the page refused the approval.
    std::shared_ptr<std::atomic<bool>> approvalRefused = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace sugarloop::tools
