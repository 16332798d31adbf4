/*
 * Turns social-graph JSON into accounts and friendships held in memory. Load reads the file and
 * passes its text to Parse, which checks the players first and then the friendships against them.
 * The first problem ends the parse with a reason and no partial graph. Lookups afterwards walk the
 * accounts in file order.
 */
#include "platform/SocialGraph.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sugarloop {

namespace {

// A text field, or empty when absent; false when present but not text.
bool TextField(const nlohmann::json& object, const char* key, std::string& out) {
    // An absent key leaves `out` as it was, so callers pass in an empty string. A JSON null counts
    // as present and is refused.
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<SocialGraph> SocialGraph::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the social graph " + file.string() + "; check the setting social.graph_file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto graph = Parse(text.str(), file.parent_path(), error);
    if (!graph) error = file.string() + ": " + error;
    return graph;
}

std::optional<SocialGraph> SocialGraph::Parse(std::string_view text, const std::filesystem::path& folder,
                                              std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("players") || !root["players"].is_array()) {
        error = "not a social graph: expected a JSON object with a \"players\" list";
        return std::nullopt;
    }
    SocialGraph graph;
    for (const auto& entry : root["players"]) {
        // Counts from 1 and matches the place in the list, because a bad entry ends the parse:
        // with two accounts stored, the next is "player 3".
        const std::string at = "player " + std::to_string(graph.accounts.size() + 1);
        Account account;
        std::string lastName, picture;
        if (!entry.is_object() || !TextField(entry, "id", account.id) || !TextField(entry, "first_name", account.firstName) ||
            !TextField(entry, "last_name", lastName) || !TextField(entry, "name", account.name) ||
            !TextField(entry, "picture", picture)) {
            error = at + ": expected an object whose fields are texts";
            return std::nullopt;
        }
        if (account.id.empty()) {
            error = at + ": \"id\" is required";
            return std::nullopt;
        }
        // The space goes in only between two non-empty parts: "Ada" and "Park" give "Ada Park",
        // "Ada" alone gives "Ada" with no trailing space.
        if (account.name.empty()) account.name = account.firstName + (account.firstName.empty() || lastName.empty() ? "" : " ") + lastName;
        if (!picture.empty()) account.picture = folder / picture;
        // Must run before the push_back below, or the account would find itself and count as a
        // duplicate.
        if (graph.Find(account.id)) {
            error = at + ": the id " + account.id + " is used twice";
            return std::nullopt;
        }
        if (auto appUser = entry.find("app_user"); appUser != entry.end()) {
            if (!appUser->is_boolean()) {
                error = at + ": \"app_user\" must be true or false";
                return std::nullopt;
            }
            account.appUser = appUser->get<bool>();
        }
        graph.accounts.push_back(std::move(account));
    }
    // A file without the key is valid and simply has no friendships.
    const nlohmann::json pairs = root.value("friendships", nlohmann::json::array());
    if (!pairs.is_array()) {
        error = "\"friendships\" must be a list of id pairs";
        return std::nullopt;
    }
    for (const auto& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            error = "a friendship must be a pair of ids, as [\"1001\", \"1002\"]";
            return std::nullopt;
        }
        const auto a = pair[0].get<std::string>(), b = pair[1].get<std::string>();
        if (!graph.Find(a) || !graph.Find(b)) {
            error = "the friendship [" + a + ", " + b + "] names a player who is not listed";
            return std::nullopt;
        }
        // Both orders are stored so that FriendsOf needs one lookup per account. The set absorbs a
        // pair that is listed again or reversed.
        graph.friendships.insert({a, b});
        graph.friendships.insert({b, a});
    }
    return graph;
}

// The result points into `accounts`, so it must not outlive the graph; null when the id is
// unknown.
const SocialGraph::Account* SocialGraph::Find(std::string_view id) const {
    for (const Account& account : accounts) {
        if (account.id == id) return &account;
    }
    return nullptr;
}

std::vector<const SocialGraph::Account*> SocialGraph::FriendsOf(std::string_view id) const {
    std::vector<const Account*> friends;
    for (const Account& account : accounts) {
        // A player paired with their own id is left out of their own friends. An unknown id
        // matches no pair and gives an empty list.
        if (account.id != id && friendships.contains({std::string(id), account.id})) friends.push_back(&account);
    }
    return friends;
}

}  // namespace sugarloop
