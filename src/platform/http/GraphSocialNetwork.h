#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/SocialLoginStore.h"
#include "platform/SocialNetworkBase.h"
#include "platform/http/HttpClient.h"

namespace sugarloop {

class CalendarClock;
class PlayerPrefs;

// The social network over the Graph API of a host at `graphUrl`. Logging in is the device flow
// of desktop and TV apps: the host gives a code, the game shows it with the address where the
// player enters it (`showCode`), and polls at the host's interval until a token, a denial or the
// code's expiry. The token is kept in the profile store and sent only in the Authorization
// header, never in an address, so it stays out of logs on both sides.
class GraphSocialNetwork final : public SocialNetworkBase {
public:
    // Graph replies larger than this are refused.
    static constexpr std::size_t maxReplyBytes = 1u << 20;

    GraphSocialNetwork(std::string graphUrl, std::string appId, std::string clientToken, double timeoutSeconds,
                       PlayerPrefs& prefs, CalendarClock& calendar);
    ~GraphSocialNetwork() override;

    // The device login's code and where to enter it; `hideCode` when the wait is over.
    std::function<void(const std::string& userCode, const std::string& verificationUri)> showCode;
    std::function<void()> hideCode;
    // The player gave up waiting: the login ends as cancelled.
    void CancelLogin();

    void Init(std::function<void()> inited, std::function<void(bool shown)> visibility) override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
    void GraphGet(const std::string& query, Callback done) override;
    void ShareLink(const SocialShareLink& link, Callback done) override;
    void SendAppRequest(const SocialAppRequest& request, Callback done) override;
    void LogOut() override;
    std::string GraphUrl() const override { return graphUrl; }
    void Poll() override;

private:
    using Steady = std::chrono::steady_clock;
    struct DeviceLogin {
        std::string code;
        Steady::time_point nextPoll;
        Steady::time_point expires;
        std::chrono::seconds interval{5};
        bool polling = false;
        Callback done;
    };

    // Sends the call; `done` gets the reply on the game thread.
    void Send(HttpCall call, std::function<void(const HttpReply&)> done);
    HttpCall Post(const std::string& path, const std::string& form, bool withToken) const;
    std::string AppToken() const;
    void DeviceCodeArrived(const HttpReply& reply, Callback done);
    void PollDeviceLogin();
    void DeviceStatusArrived(const HttpReply& reply);
    void TokenArrived(const std::string& accessToken, std::chrono::seconds lifetime);
    void EndLogin(const SocialResult& result);
    // A Graph reply as the result callers see: the body, or the host's error message.
    static SocialResult ResultOf(const HttpReply& reply);

    const std::string graphUrl;
    const std::string appId;
    const std::string clientToken;
    SocialLoginStore store;
    CalendarClock& calendar;
    std::optional<DeviceLogin> device;
    // Goes before the base's queue at destruction, so its last answers still find the queue.
    HttpClient http;
};

}  // namespace sugarloop
