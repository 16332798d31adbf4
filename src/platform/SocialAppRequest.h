#pragma once

#include <string>
#include <vector>

namespace sugarloop {

// An invitation to the game sent to friends by their user ids.
struct SocialAppRequest {
    std::string message;
    std::vector<std::string> recipients;
    std::string data;
    std::string title;
};

}  // namespace sugarloop
