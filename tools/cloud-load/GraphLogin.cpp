/*
 * The constructor starts the device login at once, and Poll then drives it frame by frame. When
 * the network shows its code, Approve posts the approval through the shared browser. The login
 * ends through the network's callback, which sets the token or an error, or through a refusal flag
 * that Poll reads.
 */
#include "GraphLogin.h"

#include "platform/SocialResult.h"
#include "platform/http/GraphSocialNetwork.h"
#include "platform/http/HttpClient.h"
#include "platform/http/PercentEncoding.h"

namespace sugarloop::tools {

GraphLogin::GraphLogin(const Host& host, std::string account, PlayerPrefs& prefs, CalendarClock& calendar, HttpClient& browser)
    : account(std::move(account)),
      browser(browser),
      network(std::make_unique<GraphSocialNetwork>(host.graphUrl, host.appId, host.clientToken, host.timeoutSeconds, prefs, calendar)) {
    // Set before the login starts, so that a handler is in place for the code. The callbacks hold
    // this object's address, so it must stay where it was built.
    network->showCode = [this](const std::string& userCode, const std::string& verificationUri) { Approve(userCode, verificationUri); };
    network->Init([] {}, [](bool) {});
    network->LogInWithReadPermissions({"public_profile", "user_friends"}, [this](const SocialResult& result) {
        // A result without an error but with no access token also counts as failed, so Finished()
        // turns true on each outcome.
        if (result.Failed() || result.cancelled || !network->CurrentAccessToken()) {
            failed = true;
            error = result.cancelled ? "the device login was declined" : "the device login failed: " + result.error;
            return;
        }
        token = network->CurrentAccessToken();
    });
}

GraphLogin::~GraphLogin() = default;

void GraphLogin::Approve(const std::string& userCode, const std::string& verificationUri) {
    const std::string form = "user_code=" + PercentEncoding::Encode(userCode) + "&player=" + PercentEncoding::Encode(account) +
                             "&decision=approve";
    HttpCall call{"POST", verificationUri, {"Content-Type: application/x-www-form-urlencoded"}, form};
    // The handler holds the shared flag and not this object, so a reply that comes after the login
    // is gone still has a flag to write to.
    browser.Send(std::move(call), [refused = approvalRefused](HttpReply reply) {
        if (!reply.Ok()) *refused = true;
    });
}

void GraphLogin::Poll() {
    if (Finished()) return;
    network->Poll();
    // Asked again after the network's poll, so a token that arrived in this very call wins over a
    // refusal.
    if (!Finished() && *approvalRefused) {
        network->CancelLogin();
        failed = true;
        error = "the verification page refused the approval of " + account;
    }
}

}  // namespace sugarloop::tools
