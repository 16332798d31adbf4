/*
 * Checks the analytics poster and the reachability probe against a local stub server. Records
 * queued with Enqueue travel in batches under "events"; the tests look at when a batch leaves, in
 * which order, and what happens to the rest on Flush or on destruction. Destruction is the
 * delicate part: it must make a brief last attempt, yet never sit out a retry pause or a long
 * time-out.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/http/HttpAnalyticsPoster.h"
#include "platform/http/HttpReachability.h"
#include "platform/http/TestHttpServer.h"
#include "platform/local/JsonLinesAnalytics.h"

namespace sugarloop {
namespace {

using Response = TestHttpServer::Response;

// The number tells records apart, so order and loss can be seen in what arrives.
nlohmann::json Record(int n) { return {{"name", "Open_Screen"}, {"n", n}}; }

TEST(HttpAnalyticsPosterTest, PostsFullBatchesAndTheRestOnFlushInOrder) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{204, ""}; });
    HttpAnalyticsPoster poster(server.Url("/collect"), 2, 2);
    // With batches of two, records 0 and 1 leave by themselves and record 2 stays queued until
    // Flush, which makes two requests in all.
    for (int n = 0; n < 3; ++n) poster.Enqueue(Record(n));
    ASSERT_TRUE(server.WaitForRequests(1));
    poster.Flush();
    ASSERT_TRUE(server.WaitForRequests(2));

    std::vector<int> seen;
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/collect");
        nlohmann::json batch = nlohmann::json::parse(request.body);
        // Collected across all requests, so this checks the order between batches as well as
        // inside one.
        for (const auto& record : batch.at("events")) seen.push_back(record.at("n").get<int>());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(HttpAnalyticsPosterTest, AFailingCollectorKeepsTheRecordsAndDoesNotHoldUpClosing) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{500, ""}; });
    auto poster = std::make_unique<HttpAnalyticsPoster>(server.Url(), 2, 1);
    // Batches of one, so a single record is enough to start a request.
    poster->Enqueue(Record(0));
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(poster->Delivered(), 0u);
    poster.reset();  // waiting out the retry pause here would hang the test
}

// A collector that takes the batch and never answers, with the longest time-out the settings
// allow: closing used to wait the time-out out, twice.
TEST(HttpAnalyticsPosterTest, ClosingAbandonsATransferInFlightAtOnce) {
    // The false makes the stub keep the connection open without a reply, so the transfer stays in
    // flight.
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{200, "", false}; });
    auto poster = std::make_unique<HttpAnalyticsPoster>(server.Url(), 60, 1);
    poster->Enqueue(Record(0));
    // Still queued behind the first when the poster closes, which would tempt it into a second
    // request; the count at the end rules that out.
    poster->Enqueue(Record(1));
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto closing = std::chrono::steady_clock::now();
    poster.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(1500));
    EXPECT_EQ(server.Requests().size(), 1u) << "a collector that did not answer is not asked again on the way out";
}

TEST(HttpAnalyticsPosterTest, ClosingMakesOneShortLastAttemptForWhatIsLeft) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{200, "{}"}; });
    // One record does not fill a batch of five, so closing is what sends it.
    auto poster = std::make_unique<HttpAnalyticsPoster>(server.Url(), 60, 5);
    poster->Enqueue(Record(0));
    poster.reset();
    // No waiting is needed: the destructor returns after the attempt, and the stub records a
    // request before it answers.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(server.Requests()[0].body).at("events").size(), 1u);
}

TEST(HttpAnalyticsPosterTest, WhatTheLocalLogWritesIsPostedToo) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{200, "{}"}; });
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("sugarloop-post-" + std::to_string(::getpid()));
    {
        // Declared before `analytics`, and so destroyed after it: the forward handler refers to
        // the poster and must not outlive it.
        HttpAnalyticsPoster poster(server.Url(), 2, 2);
        JsonLinesAnalytics analytics(folder);
        analytics.forward = [&](const nlohmann::json& record) { poster.Enqueue(record); };
        analytics.SetUserProperty("Current_Level", "3");
        analytics.LogEvent("Open_Screen", {{"Screen_Name", std::string("Game Map")}});
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    // Read once the block has closed the log, so that every line is in the file.
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<nlohmann::json> written;
    for (std::string line; std::getline(in, line);) written.push_back(nlohmann::json::parse(line));
    // Removed before the comparison, so a mismatch leaves no folder behind.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(nlohmann::json::parse(server.Requests().at(0).body).at("events"), nlohmann::json(written));
}

TEST(HttpReachabilityTest, NothingConfiguredNeedsNoNetwork) {
    HttpReachability reachability({"", ""}, 1);
    EXPECT_TRUE(reachability.IsReachable());
}

TEST(HttpReachabilityTest, AServiceThatAcceptsConnectionsIsReachable) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Response{}; });
    HttpReachability reachability({server.Url()}, 1);
    bool reachable = false;
    // The answer may come later than the first question, so this asks up to 1000 times, 10 ms
    // apart, about 10 seconds, and stops at the first yes.
    for (int i = 0; i < 1000 && !(reachable = reachability.IsReachable()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(reachable);
}

}  // namespace
}  // namespace sugarloop
