/*
 * Answers a Graph query from memory instead of over the network. Answer cuts the query into a path
 * and parameters, resolves the first path part to an account, then either describes that account
 * or lists its friends. Describe builds the JSON object for one account in both cases. Requests it
 * does not support come back as error results.
 */
#include "platform/SocialGraphReplies.h"

#include <charconv>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace sugarloop {

namespace {

// Empty parts are dropped, so "/me/friends" and "me/friends" both give "me" and "friends", and an
// empty text gives no parts.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Cuts at the first '=', so a value may contain more of them. A piece without '=' is ignored, and
// a repeated key keeps its last value.
std::map<std::string, std::string> Parameters(std::string_view query) {
    std::map<std::string, std::string> parameters;
    for (const std::string& pair : Split(query, '&')) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos) continue;
        parameters[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return parameters;
}

// What a Graph reply says of one account for the asked fields; "picture" may carry a
// modifier, as "picture.type(large)".
nlohmann::json Describe(const SocialGraph::Account& account, const std::vector<std::string>& fields,
                        std::string_view graphUrl) {
    // Starts as an object so that a reply with no recognised field is {} and not null. Unknown
    // fields are skipped without an error.
    nlohmann::json object = nlohmann::json::object();
    for (const std::string& field : fields) {
        if (field == "id") object["id"] = account.id;
        // A player without a first name has none in the reply, as the Graph API leaves out what it lacks.
        else if (field == "first_name") {
            if (!account.firstName.empty()) object["first_name"] = account.firstName;
        }
        else if (field == "name") object["name"] = account.name;
        else if (field.rfind("picture", 0) == 0) {
            // The prefix test lets "picture.type(large)" through, but the reply key is plain
            // "picture" and the address is the same whatever the modifier.
            object["picture"] = {{"data", {{"url", SocialGraphReplies::PictureUrl(graphUrl, account.id)}, {"is_silhouette", false}}}};
        }
    }
    return object;
}



}  // namespace

std::string SocialGraphReplies::PictureUrl(std::string_view graphUrl, std::string_view id) {
    return std::string(graphUrl) + "/" + std::string(id) + "/picture?type=large";
}

SocialResult SocialGraphReplies::Answer(const SocialGraph& graph, std::string_view userId, std::string_view query,
                                        std::string_view graphUrl) {
    const size_t mark = query.find('?');
    const std::vector<std::string> path = Split(query.substr(0, mark), '/');
    auto parameters = Parameters(mark == std::string_view::npos ? std::string_view{} : query.substr(mark + 1));
    if (path.empty() || path.size() > 2) return SocialResult::Error("unsupported Graph request");
    // Any other first part is taken as a user id, so "/1002/friends" lists the friends of 1002.
    const std::string subject = path[0] == "me" ? std::string(userId) : path[0];
    const SocialGraph::Account* account = graph.Find(subject);
    if (!account) return SocialResult::Error("no such Graph user");
    if (path.size() == 1) {
        const std::string fields = parameters.contains("fields") ? parameters["fields"] : "id,name";
        return SocialResult::Reply(Describe(*account, Split(fields, ','), graphUrl).dump());
    }
    const bool wantsPlayers = path[1] == "friends";
    if (!wantsPlayers && path[1] != "invitable_friends") return SocialResult::Error("unsupported Graph request");
    size_t limit = 25;
    if (auto it = parameters.find("limit"); it != parameters.end()) {
        // Both checks are needed: "abc", "-1" and a number too large for size_t set `ec`, while
        // "50x" parses as 50 and is caught only because `end` stops at the x.
        const auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), limit);
        if (ec != std::errc{} || end != it->second.data() + it->second.size()) return SocialResult::Error("the limit is not a number");
    }
    // Invitable friends come with a name and a picture whatever is asked, as the Graph API sends them.
    const std::vector<std::string> fields =
        wantsPlayers ? Split(parameters.contains("fields") ? parameters["fields"] : "id,name", ',')
                     : std::vector<std::string>{"id", "name", "picture"};
    nlohmann::json data = nlohmann::json::array();
    size_t total = 0;
    for (const SocialGraph::Account* friendAccount : graph.FriendsOf(account->id)) {
        // One test serves both lists: "friends" keeps accounts whose `appUser` is true,
        // "invitable_friends" those where it is false.
        if (friendAccount->appUser != wantsPlayers) continue;
        // Counted before the limit applies: 30 playing friends with the default limit of 25 give
        // 25 entries and a total_count of 30.
        ++total;
        if (data.size() < limit) data.push_back(Describe(*friendAccount, fields, graphUrl));
    }
    nlohmann::json reply = {{"data", std::move(data)}};
    if (wantsPlayers) reply["summary"] = {{"total_count", total}};
    return SocialResult::Reply(reply.dump());
}

}  // namespace sugarloop
