/*
 * Defers start-up and answers through `queue`, so callbacks run after the requesting call has
 * returned.
 */
#include "platform/SocialNetworkBase.h"

namespace sugarloop {

void SocialNetworkBase::FinishInit(std::function<void()> inited, std::function<std::optional<SocialAccessToken>()> saved) {
    queue.Post([this, inited = std::move(inited), saved = std::move(saved)] {
        // The flag and the token are set before `inited` runs, so that callback already sees the
        // final login state.
        initialized = true;
        if (saved) {
            if (auto login = saved()) token = std::move(login);
        }
        if (inited) inited();
    });
}

void SocialNetworkBase::Answer(Callback done, SocialResult result) {
    queue.Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace sugarloop
