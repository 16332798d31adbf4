/*
 * Logs a player in with a device code and sends Graph calls for them. A login runs from the code
 * request through DeviceCodeArrived, which fills `device`, to status requests timed by Poll, then
 * to TokenArrived and EndLogin, which answers the caller. Replies arrive on the HttpClient worker
 * and are only posted to `queue`, which Poll runs, so Poll must be called regularly for a login to
 * move on. `token` and `device` have no lock and rely on the other methods being called from the
 * thread that calls Poll.
 */
#include "platform/http/GraphSocialNetwork.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/CalendarClock.h"
#include "platform/http/PercentEncoding.h"

namespace sugarloop {

namespace {

// Graph error subcodes of the device login.
constexpr int pendingSubcode = 1349174;
constexpr int tooFastSubcode = 1349172;
constexpr int declinedSubcode = 1349173;
constexpr int expiredSubcode = 1349152;

// The most a host may ask us to wait between polls, and the most a code may live.
constexpr std::chrono::seconds longestInterval{60};
constexpr std::chrono::seconds longestCodeLife{3600};

// With exceptions turned off, malformed text gives a discarded value for which is_object() is
// false, so callers test the type instead of catching.
nlohmann::json Parse(const std::string& body) { return nlohmann::json::parse(body, nullptr, false); }

// Reads any integer field, error codes as well as durations. A missing key, a string such as "5"
// or a fraction such as 5.0 gives the fallback.
long long Seconds(const nlohmann::json& object, const char* key, long long fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<long long>() : fallback;
}

}  // namespace

GraphSocialNetwork::GraphSocialNetwork(std::string graphUrl, std::string appId, std::string clientToken,
                                       double timeoutSeconds, PlayerPrefs& prefs, CalendarClock& calendar)
    : graphUrl(std::move(graphUrl)),
      appId(std::move(appId)),
      clientToken(std::move(clientToken)),
      store(prefs),
      calendar(calendar),
      http(timeoutSeconds, maxReplyBytes) {}

GraphSocialNetwork::~GraphSocialNetwork() = default;

std::string GraphSocialNetwork::AppToken() const { return appId + "|" + clientToken; }

void GraphSocialNetwork::Send(HttpCall call, std::function<void(const HttpReply&)> done) {
    // The outer lambda runs on the client's worker and touches nothing but the queue; `done` waits
    // there until Poll runs it.
    http.Send(std::move(call), [this, done = std::move(done)](HttpReply reply) {
        queue.Post([done, reply = std::move(reply)] { done(reply); });
    });
}

HttpCall GraphSocialNetwork::Post(const std::string& path, const std::string& form, bool withToken) const {
    HttpCall call{"POST", graphUrl + path, {"Content-Type: application/x-www-form-urlencoded"}, form};
    if (withToken && token) call.headers.push_back("Authorization: Bearer " + token->tokenString);
    return call;
}

// Tries the most specific explanation first: a transport error, then success, then the host's own
// error object, then the bare status. A 400 with {"error":{"code":190,"message":"Expired"}}
// becomes "Graph error 190: Expired", while a 502 with an HTML page becomes "the Graph host
// answered HTTP 502".
SocialResult GraphSocialNetwork::ResultOf(const HttpReply& reply) {
    if (!reply.error.empty()) return SocialResult::Error("the Graph host did not answer: " + reply.error);
    if (reply.Ok()) return SocialResult::Reply(reply.body);
    const nlohmann::json body = Parse(reply.body);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const nlohmann::json& error = body["error"];
        return SocialResult::Error("Graph error " + std::to_string(Seconds(error, "code", 0)) + ": " +
                                   error.value("message", std::string("no message")));
    }
    return SocialResult::Error("the Graph host answered HTTP " + std::to_string(reply.status));
}

void GraphSocialNetwork::Init(std::function<void()> inited, std::function<void(bool shown)> /*visibility*/) {
    FinishInit(std::move(inited), [this]() -> std::optional<SocialAccessToken> {
        auto saved = store.Load();
        // A saved login counts only while its expiry lies ahead on the calendar clock, which still
        // makes sense after a restart, unlike the steady clock that times the polls.
        if (saved && saved->expirationTime > calendar.Now()) return saved;
        return std::nullopt;
    });
}

void GraphSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) {
    // There is room for one login in `device`; overwriting a waiting one would lose its callback.
    if (device) {
        Answer(std::move(done), SocialResult::Error("a login is already waiting for its code"));
        return;
    }
    std::string scope;
    for (const std::string& permission : permissions) scope += (scope.empty() ? "" : ",") + permission;
    Send(Post("/device/login", "access_token=" + PercentEncoding::Encode(AppToken()) + "&scope=" + PercentEncoding::Encode(scope), false),
         [this, done = std::move(done)](const HttpReply& reply) { DeviceCodeArrived(reply, done); });
}

void GraphSocialNetwork::DeviceCodeArrived(const HttpReply& reply, Callback done) {
    const SocialResult result = ResultOf(reply);
    // A failed result leaves `body` null, so the single `complete` test below covers both a
    // failure and a reply with fields missing.
    const nlohmann::json body = result.Failed() ? nlohmann::json() : Parse(result.rawResult);
    const bool complete = body.is_object() && body.contains("code") && body["code"].is_string() && body.contains("user_code") &&
                          body["user_code"].is_string() && body.contains("verification_uri") && body["verification_uri"].is_string();
    if (!complete) {
        const std::string why = result.Failed() ? result.error : "the device login reply lacks its code";
        spdlog::warn("social: no device login code: {}", why);
        done(SocialResult::Error(why));
        return;
    }
    // The clamps keep a host from making us poll on every frame or wait without end. An interval
    // of 0 becomes 1 second and 600 becomes 60; a missing one is 5. A life of 86400 becomes 3600.
    const auto interval = std::clamp(std::chrono::seconds{Seconds(body, "interval", 5)}, std::chrono::seconds{1}, longestInterval);
    const auto life = std::clamp(std::chrono::seconds{Seconds(body, "expires_in", 420)}, std::chrono::seconds{1}, longestCodeLife);
    const Steady::time_point now = Steady::now();
    device = DeviceLogin{body["code"].get<std::string>(), now + interval, now + life, interval, false, std::move(done)};
    // What the dialog shows, for players who start the game from a terminal. The short code is
    // no token: it only lets whoever approves it log this game in to the approver's own account.
    spdlog::info("social: to log in, open {} and enter the code {}", body["verification_uri"].get<std::string>(),
                 body["user_code"].get<std::string>());
    // Comes after `device` is set, so a handler that calls CancelLogin at once finds a login to
    // end.
    if (showCode) showCode(body["user_code"].get<std::string>(), body["verification_uri"].get<std::string>());
}

void GraphSocialNetwork::Poll() {
    // Runs first, so that an answer already received can end the login or move `nextPoll` before
    // the check below. `polling` keeps a slow status request from being joined by a second one.
    queue.Run();
    if (device && !device->polling && Steady::now() >= device->nextPoll) PollDeviceLogin();
}

void GraphSocialNetwork::PollDeviceLogin() {
    // Expiry is looked at only when a poll is due, so a login can outlast its code: with a life of
    // 10 seconds and an interval of 60 it ends after 60. Needs `device` to be set.
    if (Steady::now() >= device->expires) return EndLogin(SocialResult::Error("the login code expired"));
    device->polling = true;
    Send(Post("/device/login_status", "access_token=" + PercentEncoding::Encode(AppToken()) + "&code=" + PercentEncoding::Encode(device->code), false),
         [this, code = device->code](const HttpReply& reply) {
             // A cancelled or replaced login ignores the answers of its polls.
             if (device && device->code == code) DeviceStatusArrived(reply);
         });
}

void GraphSocialNetwork::DeviceStatusArrived(const HttpReply& reply) {
    // Cleared before any branch, so a login that goes on waiting can be polled again; TokenArrived
    // sets it once more.
    device->polling = false;
    const nlohmann::json body = Parse(reply.body);
    if (reply.Ok()) {
        if (body.is_object() && body.contains("access_token") && body["access_token"].is_string()) {
            TokenArrived(body["access_token"].get<std::string>(), std::chrono::seconds{Seconds(body, "expires_in", 0)});
        } else {
            EndLogin(SocialResult::Error("the device login status reply lacks its token"));
        }
        return;
    }
    // Stays 0 when the body holds no error object, as after a transport failure, where the client
    // empties the body. That matches none of the subcodes below, so the login ends with the error
    // from ResultOf.
    const int subcode = body.is_object() && body.contains("error") && body["error"].is_object()
                            ? static_cast<int>(Seconds(body["error"], "error_subcode", 0))
                            : 0;
    if (subcode == pendingSubcode || subcode == tooFastSubcode) {
        // Asked to slow down: wait five seconds more each time, as the device flow prescribes.
        if (subcode == tooFastSubcode) device->interval = std::min(device->interval + std::chrono::seconds{5}, longestInterval);
        // Counted from the answer, not from the sending, so a slow host still gets the full pause.
        // One "too fast" at an interval of 5 puts the next poll 10 seconds from now, and the
        // longer interval stays for later polls.
        device->nextPoll = Steady::now() + device->interval;
        return;
    }
    if (subcode == declinedSubcode) return EndLogin(SocialResult::Cancelled());
    if (subcode == expiredSubcode) return EndLogin(SocialResult::Error("the login code expired"));
    EndLogin(ResultOf(reply));
}

void GraphSocialNetwork::TokenArrived(const std::string& accessToken, std::chrono::seconds lifetime) {
    // The token names no user; the host says whose it is.
    HttpCall call{"GET", graphUrl + "/me?fields=id", {"Authorization: Bearer " + accessToken}, {}};
    // Holds off further status polls while the host looks up the user. It need not be cleared
    // again, because the handler below ends the login unless it is already gone or replaced.
    device->polling = true;
    Send(std::move(call), [this, accessToken, lifetime, code = device->code](const HttpReply& reply) {
        if (!device || device->code != code) return;
        const SocialResult result = ResultOf(reply);
        const nlohmann::json me = result.Failed() ? nlohmann::json() : Parse(result.rawResult);
        if (!me.is_object() || !me.contains("id") || !me["id"].is_string()) {
            return EndLogin(SocialResult::Error(result.Failed() ? result.error : "the host did not say whose the token is"));
        }
        // A missing, zero or negative lifetime is taken as 60 days; 3600 gives an expiry one hour
        // from now.
        const auto expiry = calendar.Now() + (lifetime.count() > 0 ? lifetime : std::chrono::seconds{std::chrono::days{60}});
        // The token is set and saved before EndLogin, so the login's callback can already make
        // Graph calls with it.
        token = SocialAccessToken{me["id"].get<std::string>(), accessToken, expiry};
        store.Save(*token);
        EndLogin(SocialResult::Reply(nlohmann::json{{"user_id", token->userId}}.dump()));
    });
}

// The callback is moved out and `device` emptied before any handler runs, so `done` may start a
// new login without finding the old one in its way. The code is hidden before `done` for the same
// reason. With no login waiting this does nothing.
void GraphSocialNetwork::EndLogin(const SocialResult& result) {
    if (!device) return;
    Callback done = std::move(device->done);
    device.reset();
    if (hideCode) hideCode();
    if (!result.error.empty()) spdlog::warn("social: the device login ended: {}", result.error);
    if (done) done(result);
}

void GraphSocialNetwork::CancelLogin() { EndLogin(SocialResult::Cancelled()); }

void GraphSocialNetwork::GraphGet(const std::string& query, Callback done) {
    if (!token) {
        Answer(std::move(done), SocialResult::Error("not logged in"));
        return;
    }
    // The slash is added only if absent, so "me/friends" and "/me/friends" reach the same address.
    // The query is not encoded here; callers must pass it ready for use in an address.
    HttpCall call{"GET", graphUrl + (query.starts_with('/') ? "" : "/") + query, {"Authorization: Bearer " + token->tokenString}, {}};
    Send(std::move(call), [done = std::move(done)](const HttpReply& reply) { done(ResultOf(reply)); });
}

void GraphSocialNetwork::ShareLink(const SocialShareLink& link, Callback done) {
    // Each value is encoded by itself, so an "&" or "=" inside a title cannot begin another form
    // field.
    const std::string form = "link=" + PercentEncoding::Encode(link.contentUrl) + "&name=" + PercentEncoding::Encode(link.title) +
                             "&description=" + PercentEncoding::Encode(link.description) + "&picture=" + PercentEncoding::Encode(link.pictureUrl);
    Send(Post("/me/feed", form, true), [done = std::move(done)](const HttpReply& reply) { done(ResultOf(reply)); });
}

void GraphSocialNetwork::SendAppRequest(const SocialAppRequest& request, Callback done) {
    std::string to;
    // Ids "1" and "2" become "1,2"; no recipients leave the field empty.
    for (const std::string& id : request.recipients) to += (to.empty() ? "" : ",") + id;
    const std::string form = "message=" + PercentEncoding::Encode(request.message) + "&to=" + PercentEncoding::Encode(to) + "&title=" + PercentEncoding::Encode(request.title) +
                             "&data=" + PercentEncoding::Encode(request.data);
    Send(Post("/me/apprequests", form, true), [done = std::move(done)](const HttpReply& reply) { done(ResultOf(reply)); });
}

void GraphSocialNetwork::LogOut() {
    token.reset();
    store.Clear();
    // With `device` gone, the code checks in the status and user id handlers drop answers still
    // under way, so a late one cannot save a token after the store was cleared.
    device.reset();
    if (hideCode) hideCode();
}

}  // namespace sugarloop
