#pragma once

#include <chrono>
#include <string>

namespace sugarloop {

// The logged-in user's access token. `tokenString` is a secret: it goes to the cloud login and
// to the network's own requests, never to a log, an event or the screen.
struct SocialAccessToken {
    std::string userId;
    std::string tokenString;
    // When the network stops accepting the token.
    std::chrono::sys_seconds expirationTime{};
};

}  // namespace sugarloop
