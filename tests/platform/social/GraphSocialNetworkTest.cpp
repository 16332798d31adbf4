/*
 * Drives the Graph network through its device login against a local HTTP server with scripted
 * replies. The host hands out a code, then answers the status polls from a list, and after that
 * serves the player's data to requests carrying the right bearer token. The server answers on its
 * own thread while the test polls the network until a callback fires or ten seconds pass. Prefs
 * and calendar belong to the fixture, so a network opened later in a test can pick up a saved
 * login.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/ManualCalendarClock.h"
#include "platform/MemoryPlayerPrefs.h"
#include "platform/http/GraphSocialNetwork.h"
#include "platform/http/TestHttpServer.h"
#include "support/LogCapture.h"

namespace sugarloop {
namespace {

// The host both hands out this text and demands it back, and the tests search paths and the log
// for it.
constexpr const char* token = "signed.token.of.mira";
// The short interval lets a second status poll fit well inside the ten seconds that Wait allows.
constexpr const char* codeReply =
    R"({"code":"dev-1","user_code":"ABCD-1234","verification_uri":"http://127.0.0.1/device","expires_in":30,"interval":1})";

// The nested braces become objects, since each inner pair starts with a text: the result is an
// "error" object holding message, code and error_subcode.
std::string ErrorReply(int code, int subcode) {
    return nlohmann::json{{"error", {{"message", "device login"}, {"code", code}, {"error_subcode", subcode}}}}.dump();
}

// A Graph host whose device login answers `statuses` in turn (the last one repeats).
class GraphHost {
public:
    // The handler captures this and may run as soon as the server exists. The list and the counter
    // are declared before the server, so they are ready by then and are destroyed after it.
    explicit GraphHost(std::vector<TestHttpServer::Response> statuses)
        : statuses(std::move(statuses)), server([this](const TestHttpServer::Request& request) { return Answer(request); }) {}

    // Runs on the server's thread. The two login requests are matched before the token check,
    // because the client has no token yet when it sends them.
    TestHttpServer::Response Answer(const TestHttpServer::Request& request) {
        const std::string line = request.method + " " + request.path;
        if (line == "POST /device/login") return {200, codeReply};
        if (line == "POST /device/login_status") {
            // With two statuses, polls 0, 1 and 2 pick entries 0, 1 and 1, while the counter goes
            // on counting. The list needs at least one entry, as size() - 1 would wrap round on an
            // empty one.
            const size_t at = std::min(polls++, statuses.size() - 1);
            return statuses[at];
        }
        // A token sent anywhere but in this header leads to a 400, so a login cannot succeed by
        // putting it in the address.
        if (request.Header("Authorization") != std::string("Bearer ") + token) return {400, ErrorReply(190, 0)};
        if (line == "GET /me?fields=id") return {200, R"({"id":"100000000000001"})"};
        if (line == "GET /me?fields=first_name,id") return {200, R"({"id":"100000000000001","first_name":"Mira"})"};
        // The queries above are matched letter for letter, so a client that reorders the fields
        // lands here.
        return {400, ErrorReply(803, 0)};
    }

    std::vector<TestHttpServer::Response> statuses;
    // Atomic because the server's thread counts while the test's thread reads.
    std::atomic<size_t> polls = 0;
    TestHttpServer server;
};

class GraphSocialNetworkTest : public ::testing::Test {
protected:
    GraphSocialNetworkTest() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 24}) {}

    std::unique_ptr<GraphSocialNetwork> Open(const std::string& url) {
        auto network = std::make_unique<GraphSocialNetwork>(url, "sugarloop", "public-client-token", 2.0, prefs, calendar);
        // Both callbacks just leave a trace in the fixture, so a test can tell that the code was
        // shown and later taken away.
        network->showCode = [this](const std::string& code, const std::string& uri) { shown = code + " at " + uri; };
        network->hideCode = [this] { hidden = true; };
        network->Init(nullptr, nullptr);
        network->Poll();
        return network;
    }

    // Polls as the frame loop would until the answer comes (or ten seconds pass).
    static SocialResult Wait(GraphSocialNetwork& network, std::optional<SocialResult>& answer) {
        // The deadline uses the steady clock because the fixture's calendar stands still unless a
        // test advances it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        while (!answer && std::chrono::steady_clock::now() < end) {
            network.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        }
        return answer.value_or(SocialResult::Error("no answer in time"));
    }

    SocialResult LogIn(GraphSocialNetwork& network) {
        std::optional<SocialResult> answer;
        network.LogInWithReadPermissions({"public_profile", "user_friends"}, [&answer](const SocialResult& r) { answer = r; });
        return Wait(network, answer);
    }

    MemoryPlayerPrefs prefs;
    ManualCalendarClock calendar;
    std::string shown;
    bool hidden = false;
};

TEST_F(GraphSocialNetworkTest, TheDeviceLoginShowsTheCodePollsAndKeepsTheTokenOutOfTheLog) {
    // Declared before the network, so the capture covers the whole login.
    LogCapture log;
    // The first poll is told to wait, the second gets the token.
    GraphHost host({{400, ErrorReply(31, 1349174)}, {200, std::string(R"({"access_token":")") + token + R"(","expires_in":5184000})"}});
    auto network = Open(host.server.Url(""));
    const SocialResult login = LogIn(*network);
    ASSERT_FALSE(login.Failed()) << login.error;
    EXPECT_EQ(shown, "ABCD-1234 at http://127.0.0.1/device");
    EXPECT_TRUE(hidden);
    EXPECT_EQ(host.polls, 2u) << "pending, then the token";
    ASSERT_TRUE(network->IsLoggedIn());
    // The token reply carries no user id, so this one has to come from the host's answer to
    // /me?fields=id.
    EXPECT_EQ(network->CurrentAccessToken()->userId, "100000000000001");
    EXPECT_EQ(network->CurrentAccessToken()->expirationTime, calendar.Now() + std::chrono::seconds{5184000});

    std::optional<SocialResult> me;
    network->GraphGet("/me?fields=first_name,id", [&me](const SocialResult& r) { me = r; });
    EXPECT_EQ(nlohmann::json::parse(Wait(*network, me).rawResult)["first_name"], "Mira");
    for (const auto& request : host.server.Requests()) {
        EXPECT_EQ(request.path.find(token), std::string::npos) << "never in an address: " << request.path;
    }
    EXPECT_FALSE(log.Mentions(token));

    // The second network shares the prefs of the first and needs no login of its own; after LogOut
    // the same opening finds nothing.
    EXPECT_TRUE(Open(host.server.Url(""))->IsLoggedIn()) << "the next run starts logged in";
    network->LogOut();
    EXPECT_FALSE(Open(host.server.Url(""))->IsLoggedIn());
}

TEST_F(GraphSocialNetworkTest, ADeniedExpiredOrBrokenDeviceLoginEndsWithoutALogin) {
    struct Case {
        const char* name;
        TestHttpServer::Response status;
        // Declining counts as the player's choice, so it gives cancelled and an empty error; the
        // other endings give an error and leave cancelled clear.
        bool cancelled;
    };
    const Case cases[] = {
        {"declined", {400, ErrorReply(31, 1349173)}, true},
        {"expired", {400, ErrorReply(463, 1349152)}, false},
        {"junk", {200, "<html>"}, false},
        {"a server error", {500, "oops"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single status repeats, so a client that polls again gets the same reply.
        GraphHost host({c.status});
        auto network = Open(host.server.Url(""));
        const SocialResult login = LogIn(*network);
        EXPECT_EQ(login.cancelled, c.cancelled);
        EXPECT_EQ(login.error.empty(), c.cancelled) << login.error;
        EXPECT_FALSE(network->IsLoggedIn());
        EXPECT_TRUE(hidden);
    }
}

TEST_F(GraphSocialNetworkTest, AHostThatIsDownFailsTheLoginAndTheRequests) {
    // Port 1 stands for a host where nothing is listening.
    auto network = Open("http://127.0.0.1:1");
    const SocialResult login = LogIn(*network);
    EXPECT_NE(login.error.find("did not answer"), std::string::npos) << login.error;
    std::optional<SocialResult> me;
    network->GraphGet("/me?fields=first_name,id", [&me](const SocialResult& r) { me = r; });
    // The missing login is reported before the dead host is, so the error differs from the one
    // above.
    EXPECT_EQ(Wait(*network, me).error, "not logged in");
}

TEST_F(GraphSocialNetworkTest, CancellingTheWaitEndsTheLoginAsCancelled) {
    // The host keeps answering "pending", so this login does not finish by itself and has to be
    // ended by CancelLogin.
    GraphHost host({{400, ErrorReply(31, 1349174)}});
    auto network = Open(host.server.Url(""));
    std::optional<SocialResult> answer;
    network->LogInWithReadPermissions({"public_profile"}, [&answer](const SocialResult& r) { answer = r; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{5};
    while (shown.empty() && std::chrono::steady_clock::now() < end) network->Poll();
    // Stops here unless the code was shown, so that the cancel below meets a login that is really
    // waiting.
    ASSERT_FALSE(shown.empty());
    network->CancelLogin();
    // No Poll follows the cancel: the answer must arrive from within CancelLogin itself.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->cancelled);
    EXPECT_FALSE(network->IsLoggedIn());
}

}  // namespace
}  // namespace sugarloop
