#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/SocialAccessToken.h"
#include "platform/SocialAppRequest.h"
#include "platform/SocialResult.h"
#include "platform/SocialShareLink.h"

namespace sugarloop {

// The social network the player logs in with. Every callback arrives on the game thread, from
// Poll, which the frame loop calls once a frame; none is called from inside the request call.
class SocialNetwork {
public:
    using Callback = std::function<void(const SocialResult&)>;

    virtual ~SocialNetwork() = default;

    // `inited` once the network is ready (a login saved by an earlier run is known by then);
    // `visibility` whenever the network's own screens hide the game (false) or give it back.
    virtual void Init(std::function<void()> inited, std::function<void(bool shown)> visibility) = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool IsLoggedIn() const = 0;
    // The logged-in user's token; nothing while logged out.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;

    // Asks the player to log in and grant `permissions` ("public_profile", "user_friends").
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) = 0;
    // A Graph GET such as "/me?fields=first_name,id" for the logged-in user; the reply is JSON.
    virtual void GraphGet(const std::string& query, Callback done) = 0;
    virtual void ShareLink(const SocialShareLink& link, Callback done) = 0;
    virtual void SendAppRequest(const SocialAppRequest& request, Callback done) = 0;
    // Forgets the login at once, also for the next run.
    virtual void LogOut() = 0;

    // The base address of Graph requests; pictures of users are found under it.
    virtual std::string GraphUrl() const = 0;

    // Delivers the callbacks whose answers have arrived.
    virtual void Poll() = 0;
};

}  // namespace sugarloop
