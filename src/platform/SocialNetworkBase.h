#pragma once

#include <functional>
#include <optional>

#include "platform/MainThreadQueue.h"
#include "platform/SocialNetwork.h"

namespace sugarloop {

// What every social network shares: the login state, and answers handed to the game thread
// through a queue that Poll runs.
class SocialNetworkBase : public SocialNetwork {
public:
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return token.has_value(); }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token; }

protected:
    // Ready at the next Poll, logged in with `saved` when there is one.
    void FinishInit(std::function<void()> inited, std::function<std::optional<SocialAccessToken>()> saved);
    // `done` gets `result` at the next Poll.
    void Answer(Callback done, SocialResult result);

    bool initialized = false;
    std::optional<SocialAccessToken> token;
    MainThreadQueue queue;
};

}  // namespace sugarloop
