#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/http/HttpAnalyticsPoster.h"
#include "platform/http/HttpReachability.h"
#include "platform/http/TestHttpServer.h"

namespace sugarloop {
namespace {

using Response = TestHttpServer::Response;

nlohmann::json Record(int n) { return {{"name", "Open_Screen"}, {"n", n}}; }

TEST(HttpAnalyticsPosterTest, PostsFullBatchesAndTheRestOnFlushInOrder) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{204, ""}; });
    HttpAnalyticsPoster poster(server.Url("/collect"), 2, 2);
    for (int n = 0; n < 3; ++n) poster.Enqueue(Record(n));
    ASSERT_TRUE(server.WaitForRequests(1));
    poster.Flush();
    ASSERT_TRUE(server.WaitForRequests(2));

    std::vector<int> seen;
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/collect");
        nlohmann::json batch = nlohmann::json::parse(request.body);
        for (const auto& record : batch.at("events")) seen.push_back(record.at("n").get<int>());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(HttpAnalyticsPosterTest, AFailingCollectorKeepsTheRecordsAndDoesNotHoldUpClosing) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{500, ""}; });
    auto poster = std::make_unique<HttpAnalyticsPoster>(server.Url(), 2, 1);
    poster->Enqueue(Record(0));
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(poster->Delivered(), 0u);
    poster.reset();  // waiting out the retry pause here would hang the test
}

TEST(HttpReachabilityTest, NothingConfiguredNeedsNoNetwork) {
    HttpReachability reachability({"", ""}, 1);
    EXPECT_TRUE(reachability.IsReachable());
}

TEST(HttpReachabilityTest, AServiceThatAcceptsConnectionsIsReachable) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{}; });
    HttpReachability reachability({server.Url()}, 1);
    bool reachable = false;
    for (int i = 0; i < 1000 && !(reachable = reachability.IsReachable()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reachable);
}

}  // namespace
}  // namespace sugarloop
