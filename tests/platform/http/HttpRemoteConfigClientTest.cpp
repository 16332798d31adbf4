/*
 * Checks the remote config client against a local stub server: which values it ends up with, when
 * it asks again and how it closes. The order is SetDefaults, Fetch, Poll until the handler
 * reports, then Activate, after which the values are read. Whatever the server does, a key without
 * a usable served value must read as its default.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/HttpRemoteConfigClient.h"
#include "platform/http/TestHttpServer.h"

namespace sugarloop {
namespace {

using Response = TestHttpServer::Response;

// Polls as the frame loop would until the fetch ends; nullopt if it never does.
std::optional<bool> FetchAndWait(HttpRemoteConfigClient& client, double cacheSeconds = 0) {
    // Empty means no report yet, which differs from a report of false. At most 2000 frames of 5 ms
    // give the fetch about 10 seconds.
    std::optional<bool> outcome;
    client.Fetch(cacheSeconds, [&](bool fetched) { outcome = fetched; });
    for (int frame = 0; frame < 2000 && !outcome; ++frame) {
        client.Poll();
        // Asked again because Poll may just have set it; then there is no reason to sleep.
        if (!outcome) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return outcome;
}

// These are the values that the failing cases below expect back: true, 1 and 1.
void RegisterDefaults(RemoteConfigClient& client) {
    client.SetDefaults({{"AdsLive", true}, {"Ad_LevelWin_Counter", 1}, {"Ad_StartLevel", 1}});
}

// `fetched` is expected both from the Fetch handler and from Activate; the last three members are
// the values read afterwards.
struct ServedCase {
    const char* name;
    Response response;
    bool fetched;
    bool adsLive;
    double winCounter;
    double startLevel;
};

class RemoteConfigServedTest : public testing::TestWithParam<ServedCase> {};

TEST_P(RemoteConfigServedTest, EndsWithTheServedValuesOrTheDefaults) {
    const ServedCase& c = GetParam();
    TestHttpServer server([&](const TestHttpServer::Request&) { return c.response; });
    // The short limit of 0.5 lets the NeverAnswers case end well inside the polling time.
    HttpRemoteConfigClient client(server.Url("/config.json"), 0.5);
    RegisterDefaults(client);

    std::optional<bool> outcome = FetchAndWait(client);
    ASSERT_TRUE(outcome.has_value()) << "the fetch never ended";
    EXPECT_EQ(*outcome, c.fetched);
    EXPECT_EQ(client.Activate(), c.fetched);
    EXPECT_EQ(client.GetBool("AdsLive"), c.adsLive);
    EXPECT_DOUBLE_EQ(client.GetNumber("Ad_LevelWin_Counter"), c.winCounter);
    EXPECT_DOUBLE_EQ(client.GetNumber("Ad_StartLevel"), c.startLevel);
    EXPECT_EQ(server.Requests().at(0).path, "/config.json");
}

// Good shows that the text "4" reads as the number 4 and that 2.9 keeps its fraction. WrongTypes
// still counts as fetched, but each unusable value falls back by itself. ServerError and Oversized
// both carry AdsLive false in valid JSON, and the expected true proves that nothing of a refused
// answer is used; the padding alone is 2,097,152 characters (2 << 20).
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigServedTest,
    testing::Values(
        ServedCase{"Good", {200, R"({"AdsLive":false,"Ad_LevelWin_Counter":2.9,"Ad_StartLevel":"4"})"}, true, false, 2.9, 4},
        ServedCase{"MissingKeys", {200, R"({"AdsLive":false})"}, true, false, 1, 1},
        ServedCase{"WrongTypes", {200, R"({"AdsLive":"maybe","Ad_LevelWin_Counter":[3]})"}, true, true, 1, 1},
        ServedCase{"Malformed", {200, R"({"AdsLive":fal)"}, false, true, 1, 1},
        ServedCase{"NotAnObject", {200, "[1,2]"}, false, true, 1, 1},
        ServedCase{"ServerError", {500, R"({"AdsLive":false})"}, false, true, 1, 1},
        ServedCase{"NeverAnswers", {200, "", false}, false, true, 1, 1},
        ServedCase{"Oversized", {200, R"({"AdsLive":false,"pad":")" + std::string(2 << 20, 'x') + "\"}"}, false, true, 1, 1}),
    [](const testing::TestParamInfo<ServedCase>& info) { return info.param.name; });

TEST(HttpRemoteConfigClientTest, WithoutAddressTheFetchEndsAtTheNextPollUnanswered) {
    HttpRemoteConfigClient client("", 0.5);
    RegisterDefaults(client);
    std::optional<bool> outcome;
    client.Fetch(0, [&](bool fetched) { outcome = fetched; });
    // Even with nothing to ask, the handler does not run inside Fetch, so callers can rely on it
    // coming from Poll.
    EXPECT_FALSE(outcome.has_value());
    client.Poll();
    EXPECT_EQ(outcome, std::optional<bool>(false));
    EXPECT_EQ(client.GetNumber("Ad_StartLevel"), 1);
}

TEST(HttpRemoteConfigClientTest, CacheLifetimeDecidesWhetherTheServiceIsAskedAgain) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{200, R"({"Ad_StartLevel":5})"}; });
    HttpRemoteConfigClient client(server.Url(), 0.5);
    ASSERT_EQ(FetchAndWait(client), std::optional<bool>(true));
    // The answer just received is younger than 3600 seconds, so the fetch succeeds without a
    // request and the count stays at 1. A lifetime of 0 asks the server again.
    ASSERT_EQ(FetchAndWait(client, 3600), std::optional<bool>(true));
    EXPECT_EQ(server.Requests().size(), 1u);
    ASSERT_EQ(FetchAndWait(client, 0), std::optional<bool>(true));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(HttpRemoteConfigClientTest, ClosingTheGameDuringAStuckRequestDoesNotWaitForTheTimeOut) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{200, "", false}; });
    auto client = std::make_unique<HttpRemoteConfigClient>(server.Url(), 3600);
    // Closing must drop the handler without calling it, so any call is a failure.
    client->Fetch(0, [](bool) { ADD_FAILURE() << "no answer is due"; });
    // Makes sure the request is really in flight; otherwise closing would have nothing to cancel.
    ASSERT_TRUE(server.WaitForRequests(1));
    client.reset();  // would block for an hour without cancellation
}

}  // namespace
}  // namespace sugarloop
