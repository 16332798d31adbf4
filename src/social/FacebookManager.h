#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class NetworkReachability;
class PictureDownloader;
class SocialNetwork;

// The social network's side of the menus: sharing a finished level as a link post.
class FacebookManager : public Component {
public:
    static inline WorldLocal<FacebookManager*> THIS = nullptr;

    // `pictures` may be none.
    FacebookManager(SocialNetwork& network, NetworkReachability& reachability, PictureDownloader* pictures)
        : network(network), reachability(reachability), pictures(pictures) {}
    ~FacebookManager() override {
        if (THIS == this) THIS = nullptr;
    }

    // The game's own page and picture that a shared level links to (settings).
    std::string sharePageUrl;
    std::string sharePictureUrl;

    void Awake() override { THIS = this; }

    // Posts the open level and the score reached in it; only logged while nobody is logged in.
    void Share();

private:
    SocialNetwork& network;
    NetworkReachability& reachability;
    PictureDownloader* pictures;
};

}  // namespace sugarloop
