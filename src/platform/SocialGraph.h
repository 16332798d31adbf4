#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sugarloop {

// Players and their friendships, read from a social-graph JSON file:
//   {"accounts": [{"id": "1001", "first_name": "Ada", "name": "Ada Park", "picture": "avatar_ada",
//                  "installed": true}, ...],
//    "friendships": [["1001", "1002"], ...]}
// "name", "picture" (a sprite name) and "installed" (plays the game; default true) are optional.
// Friendships go both ways.
class SocialGraph {
public:
    struct Account {
        std::string id;
        std::string firstName;
        std::string name;
        std::string picture;
        bool installed = true;
    };

    // Nothing, with the reason in `error`, for a file that is missing, not JSON, or whose accounts
    // lack an id or a first name, repeat an id, or whose friendships name an unknown account.
    static std::optional<SocialGraph> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<SocialGraph> Parse(std::string_view text, std::string& error);

    const std::vector<Account>& Accounts() const { return accounts; }
    const Account* Find(std::string_view id) const;
    // In the file's account order.
    std::vector<const Account*> FriendsOf(std::string_view id) const;

private:
    std::vector<Account> accounts;
    std::set<std::pair<std::string, std::string>> friendships;
};

}  // namespace sugarloop
