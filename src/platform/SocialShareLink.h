#pragma once

#include <string>

namespace sugarloop {

// A link post: the page it points to, and what the post shows of it.
struct SocialShareLink {
    std::string contentUrl;
    std::string title;
    std::string description;
    std::string pictureUrl;
};

}  // namespace sugarloop
