/*
 * Checks the Parse client against a local stub server: the exact requests it sends, and how it
 * copes with bad answers. The handlers choose a reply from the request, the client runs against
 * the stub's address, and the recorded requests or the client's state are examined afterwards. A
 * LogCapture made before the login watches that the session token stays out of the log. Every
 * request is waited for before the next one starts, so the recorded order is the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <curl/curl.h>

#include "platform/http/ParseCloudStore.h"
#include "platform/cloud/CloudWait.h"
#include "platform/http/TestHttpServer.h"
#include "support/LogCapture.h"

namespace sugarloop {
namespace {

using namespace std::chrono_literals;

// LoginReply holds the same token. The two have to change together, along with the fragment that
// the log checks search for.
constexpr const char* Session = "r:stub-session-secret-7f3a";
constexpr const char* LoginReply = R"({"objectId":"u1","sessionToken":"r:stub-session-secret-7f3a","displayname":"Ada"})";

// Percent-encodes with curl's own function. curl allocates the result, so it is copied first and
// then released with curl_free.
std::string Escaped(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped;
    curl_free(escaped);
    return result;
}

TEST(ParseCloudStore, SpeaksTheRestApiWithTheSessionInItsHeaderOnly) {
    TestHttpServer server([](const TestHttpServer::Request& request) -> TestHttpServer::Response {
        // The stub tells the three requests apart by method and path: the login, then any GET as
        // the find, and whatever is left as the creation of a record.
        if (request.method == "POST" && request.path == "/parse/users") return {201, LoginReply};
        if (request.method == "GET") return {200, R"({"results":[{"objectId":"s1","level":3,"score":900,)"
                                                      R"("userid":{"__type":"Pointer","className":"_User","objectId":"u1"}}]})"};
        return {201, R"({"objectId":"p1","createdAt":"2026-12-24T21:00:00.000Z"})"};
    });
    // This address ends in a slash and the expected paths below contain no double slash; the tests
    // further down pass it without one.
    ParseCloudStore store(server.Url("/parse/"), "app-42", 5);
    LogCapture log;
    Succeeded(store.LogIn({"anonymous", "device-1", {}, {}}));
    ASSERT_TRUE(store.CurrentUser());
    EXPECT_EQ(store.CurrentUser()->Get("displayname"), CloudValue("Ada"));

    CloudQuery query("FBUserScore");
    query.WhereEqualTo("userid", CloudUserRef{"u1", {}}).WhereContainedIn("fbID", {"1", "2"}).OrderByAscending("level").Limit(2000).Include("userid");
    const auto found = Succeeded(store.Find(query));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Get("level").AsInt(), 3);
    CloudObject record("playerdata");
    record.Set("AdditionalData", CloudMap{{"NextLifeTime", CloudDate{std::chrono::sys_days{2026y / 12 / 24} + 21h}}});
    EXPECT_EQ(Succeeded(store.Save(record)).ObjectId(), "p1");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Header("X-Parse-Application-Id"), "app-42");
    EXPECT_EQ(requests[0].body, R"({"authData":{"anonymous":{"id":"device-1"}}})");
    EXPECT_EQ(requests[0].Header("X-Parse-Session-Token"), "");
    // Starts at 1 because the login, request 0, has no session yet, as the line above checks.
    for (size_t i = 1; i < requests.size(); ++i) EXPECT_EQ(requests[i].Header("X-Parse-Session-Token"), Session);
    const std::string where = R"({"userid":{"__type":"Pointer","className":"_User","objectId":"u1"},"fbID":{"$in":["1","2"]}})";
    // Compared as exact text: conditions stand in the order they were added and the whole JSON is
    // escaped, while limit, order and include follow in a fixed order that differs from the order
    // of the calls.
    EXPECT_EQ(requests[1].path, "/parse/classes/FBUserScore?where=" + Escaped(where) + "&limit=2000&order=level&include=userid");
    EXPECT_EQ(requests[2].method, "POST");
    // Only the field that was set is sent, and the date goes out in UTC with three digits of
    // milliseconds even when they are zero.
    EXPECT_EQ(requests[2].body, R"({"AdditionalData":{"NextLifeTime":{"__type":"Date","iso":"2026-12-24T21:00:00.000Z"}}})");
    EXPECT_FALSE(log.Mentions("stub-session-secret"));
}

// One wrong answer, which the stub gives to the find and to the save alike; `name` ends up in the
// test name.
struct BadReply {
    const char* name;
    TestHttpServer::Response reply;
};

class ParseCloudStoreBadReply : public testing::TestWithParam<BadReply> {};

// Whatever the server does wrong, each request fails in bounded time, the player stays logged in
// as before, and the session never reaches the log.
TEST_P(ParseCloudStoreBadReply, FailsTheRequestAndChangesNothing) {
    std::atomic<bool> loggedIn{false};
    TestHttpServer server([&](const TestHttpServer::Request&) -> TestHttpServer::Response {
        // exchange returns the old value, so just the first request, the login, gets the good
        // reply and all later ones get the bad one.
        if (!loggedIn.exchange(true)) return {200, LoginReply};
        return GetParam().reply;
    });
    ParseCloudStore store(server.Url("/parse"), "app-42", 1.0);
    LogCapture log;
    Succeeded(store.LogIn({"anonymous", "device-1", {}, {}}));

    const auto started = std::chrono::steady_clock::now();
    const auto find = Wait(store.Find(CloudQuery("playerdata")));
    // With an id given, this save is an update of an existing record, not a creation.
    CloudObject record("playerdata", "p1");
    record.Set("Gems_", "99");
    const auto save = Wait(store.Save(record));
    // The find and the save run one after the other, so the bound covers both together.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    for (const std::string& error : {find.Error(), save.Error()}) {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("stub-session-secret"), std::string::npos) << error;
    }
    EXPECT_TRUE(find.IsFaulted());
    EXPECT_TRUE(find.Result().empty());
    EXPECT_TRUE(save.IsFaulted());
    ASSERT_TRUE(store.CurrentUser());
    EXPECT_EQ(store.CurrentUser()->ObjectId(), "u1");
    EXPECT_FALSE(log.Mentions("stub-session-secret"));
}

// OversizedBody is well-formed JSON of a little over 9,437,184 characters (9 << 20), so it must
// fail for its size or content, not its syntax. The trailing false in SlowServer makes the stub
// take the request and keep the connection open without answering. Even after ExpiredSession the
// test expects the user to stay logged in.
INSTANTIATE_TEST_SUITE_P(
    Replies, ParseCloudStoreBadReply,
    testing::Values(BadReply{"ServerError", {500, R"({"code":1,"error":"Internal server error"})"}},
                    BadReply{"JunkJson", {200, "{\"results\": [ {\"objectId\": "}},
                    BadReply{"NotAnObject", {200, "[1,2,3]"}},
                    BadReply{"OversizedBody", {200, "{\"results\":[\"" + std::string(9u << 20, 'x') + "\"]}"}},
                    BadReply{"ExpiredSession", {400, R"({"code":209,"error":"Invalid session token"})"}},
                    BadReply{"SlowServer", {200, R"({"results":[]})", false}}),
    [](const testing::TestParamInfo<BadReply>& info) { return info.param.name; });

// A login needs both an object id and a session token. The three bodies are no JSON at all, an id
// without a token, and a token without an id.
TEST(ParseCloudStore, AJunkLoginReplyLeavesNobodyLoggedIn) {
    for (const char* body : {"not json", R"({"objectId":"u1"})", R"({"sessionToken":"r:x"})"}) {
        TestHttpServer server([body](const TestHttpServer::Request&) { return TestHttpServer::Response{200, body}; });
        ParseCloudStore store(server.Url("/parse"), "app-42", 1.0);
        EXPECT_TRUE(Wait(store.LogIn({"anonymous", "device-1", {}, {}})).IsFaulted()) << body;
        EXPECT_FALSE(store.CurrentUser()) << body;
    }
}

}  // namespace
}  // namespace sugarloop
