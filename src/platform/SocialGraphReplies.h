#pragma once

#include <string>
#include <string_view>

#include "platform/SocialGraph.h"
#include "platform/SocialResult.h"

namespace sugarloop {

// Answers Graph GET requests from a social graph, in the JSON shapes the Graph API answers with:
// "/me?fields=first_name,id", "/me/friends?fields=id,picture.type(large)&limit=50" (friends who
// play), "me/invitable_friends?limit=150" (friends who do not). "me" is `userId`; picture
// addresses are `graphUrl` + "/{id}/picture?type=large".
class SocialGraphReplies {
public:
    static SocialResult Answer(const SocialGraph& graph, std::string_view userId, std::string_view query,
                               std::string_view graphUrl);
    static std::string PictureUrl(std::string_view graphUrl, std::string_view id);
};

}  // namespace sugarloop
