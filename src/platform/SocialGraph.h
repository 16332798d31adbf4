#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sugarloop {

// Players and their friendships, read from a social-graph JSON file (the Graph host of server/
// reads the same file):
//   {"players": [{"id": "1001", "first_name": "Ada", "last_name": "Park", "name": "Ada Park",
//                 "picture": "avatars/ada.svg", "app_user": true}, ...],
//    "friendships": [["1001", "1002"], ...]}
// Only "id" is required. "name" defaults to the first and last names; "picture" is a file beside
// the graph file; "app_user" (plays the game) defaults to true. Friendships go both ways.
class SocialGraph {
public:
    struct Account {
        std::string id;
        std::string firstName;
        std::string name;
        // Absolute, or empty when the player has none.
        std::filesystem::path picture;
        bool appUser = true;
    };

    // Nothing, with the reason in `error`, for a file that is missing, not JSON, or whose players
    // lack an id or repeat one, or whose friendships name an unknown player. Pictures are found
    // relative to `folder`.
    static std::optional<SocialGraph> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<SocialGraph> Parse(std::string_view text, const std::filesystem::path& folder, std::string& error);

    const std::vector<Account>& Accounts() const { return accounts; }
    const Account* Find(std::string_view id) const;
    // In the file's account order.
    std::vector<const Account*> FriendsOf(std::string_view id) const;

private:
    std::vector<Account> accounts;
    std::set<std::pair<std::string, std::string>> friendships;
};

}  // namespace sugarloop
