/*
 * Checks the reading of graph files and the replies made from them, without any network. Most
 * tests parse the small graph below and query it as Ada (1001); one reads the demo graph from the
 * resource folder. Replies are compared as parsed JSON, so the order of their keys does not
 * matter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/SocialGraph.h"
#include "platform/SocialGraphReplies.h"

namespace sugarloop {
namespace {

// Four players, each with a different set of fields: 1001 has first and last name and a picture,
// 1002 a full name of its own, 1003 does not play, and 1004 has nothing but an id. Ada stands
// first in one friendship and second in the other, so both directions are covered.
constexpr const char* threeFriends = R"({
  "players": [
    {"id": "1001", "first_name": "Ada", "last_name": "Park", "picture": "avatars/ada.svg"},
    {"id": "1002", "first_name": "Ben", "name": "Benjamin"},
    {"id": "1003", "first_name": "Cleo", "app_user": false},
    {"id": "1004"}
  ],
  "friendships": [["1001", "1002"], ["1003", "1001"]]
})";

SocialGraph Graph() {
    std::string error;
    // Nothing here creates this folder: it is simply what the pictures' relative paths are joined
    // to.
    auto graph = SocialGraph::Parse(threeFriends, "/games/graph", error);
    EXPECT_TRUE(graph) << error;
    return *graph;
}

nlohmann::json Reply(std::string_view query) {
    const SocialResult result = SocialGraphReplies::Answer(Graph(), "1001", query, "https://graph.example");
    EXPECT_FALSE(result.Failed()) << result.error;
    return nlohmann::json::parse(result.rawResult);
}

TEST(SocialGraph, RefusesFilesThatAreNotAGraphAndSaysWhy) {
    // Pairs of a text with one fault and a fragment of the expected reason; matching a fragment
    // leaves the rest of the message free to change.
    const std::pair<const char*, const char*> cases[] = {
        {"", "expected a JSON object"},
        {R"({"accounts": []})", "\"players\" list"},
        {R"({"players": [{"first_name": "A"}]})", "\"id\" is required"},
        {R"({"players": [{"id": 1, "first_name": "A"}]})", "fields are texts"},
        {R"({"players": [{"id": "1", "first_name": "A"}, {"id": "1", "first_name": "B"}]})", "used twice"},
        {R"({"players": [{"id": "1", "first_name": "A"}], "friendships": [["1", "2"]]})", "not listed"},
        {R"({"players": [{"id": "1", "first_name": "A"}], "friendships": [["1"]]})", "pair of ids"},
        {R"({"players": [{"id": "1", "first_name": "A", "app_user": "yes"}]})", "true or false"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(SocialGraph::Parse(text, "/games/graph", error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(SocialGraph::Load("/nonexistent/graph.json", error));
    // A file that cannot be read must be reported with the name of the setting that points to it.
    EXPECT_NE(error.find("social.graph_file"), std::string::npos);
}

TEST(SocialGraph, FriendshipsGoBothWays) {
    const SocialGraph graph = Graph();
    // Without a "name" the first and last names are joined; 1002 shows that a given "name" wins
    // over the first name.
    EXPECT_EQ(graph.Find("1001")->name, "Ada Park");
    EXPECT_EQ(graph.Find("1001")->picture, "/games/graph/avatars/ada.svg");
    EXPECT_EQ(graph.Find("1002")->name, "Benjamin");
    // A missing picture stays empty instead of turning into the bare folder.
    EXPECT_TRUE(graph.Find("1004")->picture.empty());
    ASSERT_EQ(graph.FriendsOf("1001").size(), 2u);
    ASSERT_EQ(graph.FriendsOf("1003").size(), 1u);
    EXPECT_EQ(graph.FriendsOf("1003")[0]->firstName, "Ada");
    EXPECT_TRUE(graph.FriendsOf("1004").empty());
}

TEST(SocialGraph, TheShippedDemoGraphReadsWithEveryPicture) {
    std::string error;
    // The build has to define SUGARLOOP_RESOURCE_DIR as a string literal.
    const auto graph = SocialGraph::Load(std::filesystem::path(SUGARLOOP_RESOURCE_DIR) / "social" / "demo-graph.json", error);
    ASSERT_TRUE(graph) << error;
    EXPECT_GE(graph->Accounts().size(), 8u);
    for (const auto& player : graph->Accounts()) {
        EXPECT_FALSE(player.firstName.empty()) << player.id;
        // A demo player without a picture fails here as well, since an empty path does not exist.
        EXPECT_TRUE(std::filesystem::exists(player.picture)) << player.picture;
    }
}

TEST(SocialGraphReplies, AnswerInTheGraphApisShapes) {
    EXPECT_EQ(Reply("/me?fields=first_name,id"), nlohmann::json::parse(R"({"first_name": "Ada", "id": "1001"})"));
    // Only friends who play, each with the picture address under the Graph host.
    EXPECT_EQ(Reply("/me/friends?fields=id,picture.type(large)&limit=50"), nlohmann::json::parse(R"({
        "data": [{"id": "1002", "picture": {"data": {"url": "https://graph.example/1002/picture?type=large",
                                                      "is_silhouette": false}}}],
        "summary": {"total_count": 1}})"));
    // The leading slash may be left out. Cleo is the one friend marked as not playing, so she is
    // here and missing from /me/friends, while 1004 is nobody's friend and appears in neither.
    const nlohmann::json invitable = Reply("me/invitable_friends?limit=150");
    ASSERT_EQ(invitable["data"].size(), 1u);
    EXPECT_EQ(invitable["data"][0]["name"], "Cleo");
    EXPECT_EQ(invitable["data"][0]["picture"]["data"]["url"], "https://graph.example/1003/picture?type=large");
    EXPECT_EQ(Reply("/me/friends?limit=0")["data"].size(), 0u);
    // The limit cuts the list, not the count: with limit 0 the data is empty, yet the total still
    // says 1.
    EXPECT_EQ(Reply("/me/friends?limit=0")["summary"]["total_count"], 1);
    // A player without a first name: the reply lacks the field rather than holding empty text.
    const SocialResult nameless = SocialGraphReplies::Answer(Graph(), "1004", "/me?fields=first_name,id", "https://graph.example");
    EXPECT_EQ(nlohmann::json::parse(nameless.rawResult), nlohmann::json::parse(R"({"id": "1004"})"));
}

TEST(SocialGraphReplies, UnknownRequestsAreErrors) {
    // In turn: an unknown list, an unknown player, a limit that is not a number, an empty path,
    // and one segment too many.
    for (const char* query : {"/me/photos", "/9999?fields=id", "/me/friends?limit=ten", "/", "/me/friends/extra"}) {
        const SocialResult result = SocialGraphReplies::Answer(Graph(), "1001", query, "https://graph.example");
        EXPECT_FALSE(result.error.empty()) << query;
        // A failed request must carry no partial reply beside its error.
        EXPECT_TRUE(result.rawResult.empty()) << query;
    }
}

}  // namespace
}  // namespace sugarloop
