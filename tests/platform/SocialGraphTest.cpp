/*
 * Runs one small JSON graph through the parser and through the replies built on it. Graph() parses
 * the same text afresh at each call, and Reply() asks a query as account 1001 and returns the
 * answer as parsed JSON, so comparisons ignore spacing and the order of keys. Bad input is checked
 * at both levels: a refused file gives a reason, a refused query gives an error and an empty
 * result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/SocialGraph.h"
#include "platform/SocialGraphReplies.h"

namespace sugarloop {
namespace {

// Ada is friends with Ben, who plays, and with Cleo, who does not. The second pair names Ada last,
// which lets the tests see that the order within a pair does not matter. Leaving out "installed"
// counts as playing: Ben has no such field and is still listed under /me/friends.
constexpr const char* threeFriends = R"({
  "accounts": [
    {"id": "1001", "first_name": "Ada", "name": "Ada Park", "picture": "avatar_ada"},
    {"id": "1002", "first_name": "Ben"},
    {"id": "1003", "first_name": "Cleo", "installed": false},
    {"id": "1004", "first_name": "Dev"}
  ],
  "friendships": [["1001", "1002"], ["1003", "1001"]]
})";

SocialGraph Graph() {
    std::string error;
    auto graph = SocialGraph::Parse(threeFriends, error);
    EXPECT_TRUE(graph) << error;
    return *graph;
}

nlohmann::json Reply(std::string_view query) {
    const SocialResult result = SocialGraphReplies::Answer(Graph(), "1001", query, "https://graph.example");
    EXPECT_FALSE(result.Failed()) << result.error;
    return nlohmann::json::parse(result.rawResult);
}

TEST(SocialGraph, RefusesFilesThatAreNotAGraphAndSaysWhy) {
    // The reasons are fragments looked for inside the message, so the wording around them may
    // change.
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected a JSON object"},
        {R"({"accounts": [{"id": "1"}]})", "\"first_name\" are required"},
        {R"({"accounts": [{"id": 1, "first_name": "A"}]})", "fields are texts"},
        {R"({"accounts": [{"id": "1", "first_name": "A"}, {"id": "1", "first_name": "B"}]})", "used twice"},
        {R"({"accounts": [{"id": "1", "first_name": "A"}], "friendships": [["1", "2"]]})", "not listed"},
        {R"({"accounts": [{"id": "1", "first_name": "A"}], "friendships": [["1"]]})", "pair of ids"},
        {R"({"accounts": [{"id": "1", "first_name": "A", "installed": "yes"}]})", "true or false"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(SocialGraph::Parse(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(SocialGraph::Load("/nonexistent/graph.json", error));
    EXPECT_NE(error.find("social.graph_file"), std::string::npos);
}

TEST(SocialGraph, FriendshipsGoBothWays) {
    const SocialGraph graph = Graph();
    ASSERT_EQ(graph.FriendsOf("1001").size(), 2u);
    ASSERT_EQ(graph.FriendsOf("1003").size(), 1u);
    EXPECT_EQ(graph.FriendsOf("1003")[0]->firstName, "Ada");
    EXPECT_TRUE(graph.FriendsOf("1004").empty());
}

TEST(SocialGraphReplies, AnswerInTheGraphApisShapes) {
    EXPECT_EQ(Reply("/me?fields=first_name,id"), nlohmann::json::parse(R"({"first_name": "Ada", "id": "1001"})"));
    // Only friends who play, each with the picture address under the Graph host.
    EXPECT_EQ(Reply("/me/friends?fields=id,picture.type(large)&limit=50"), nlohmann::json::parse(R"({
        "data": [{"id": "1002", "picture": {"data": {"url": "https://graph.example/1002/picture?type=large",
                                                      "is_silhouette": false}}}],
        "summary": {"total_count": 1}})"));
    // This query has no leading slash and is accepted all the same.
    const nlohmann::json invitable = Reply("me/invitable_friends?limit=150");
    ASSERT_EQ(invitable["data"].size(), 1u);
    EXPECT_EQ(invitable["data"][0]["name"], "Cleo");
    EXPECT_EQ(invitable["data"][0]["picture"]["data"]["url"], "https://graph.example/1003/picture?type=large");
    // The limit cuts the list but not the count: with 0 the data is empty while total_count still
    // counts Ben.
    EXPECT_EQ(Reply("/me/friends?limit=0")["data"].size(), 0u);
    EXPECT_EQ(Reply("/me/friends?limit=0")["summary"]["total_count"], 1);
}

TEST(SocialGraphReplies, UnknownRequestsAreErrors) {
    // In order: an unknown edge, an id the graph lacks, a limit that is not a number, an empty
    // path, and a segment too many.
    for (const char* query : {"/me/photos", "/9999?fields=id", "/me/friends?limit=ten", "/", "/me/friends/extra"}) {
        const SocialResult result = SocialGraphReplies::Answer(Graph(), "1001", query, "https://graph.example");
        EXPECT_FALSE(result.error.empty()) << query;
        EXPECT_TRUE(result.rawResult.empty()) << query;
    }
}

}  // namespace
}  // namespace sugarloop
