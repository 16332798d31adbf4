/*
 * Shares the open level and its score as a link post: it checks the login, builds the text from
 * the stored level number and the running LevelManager, and logs how the network answered.
 */
#include "social/FacebookManager.h"

#include <spdlog/spdlog.h>

#include "level/LevelManager.h"
#include "platform/SocialNetwork.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

void FacebookManager::Share() {
    if (!network.IsLoggedIn()) {
        spdlog::info("social: sharing asked for while nobody is logged in");
        return;
    }
    const int level = Read(world().Prefs(), ProfileKeys::OpenLevel);
    // Without a running LevelManager the score is 0; level 12 would then read "Completed Level 12
    // with score of 0!".
    const int score = LevelManager::THIS ? LevelManager::THIS->Score : 0;
    SocialShareLink link{sharePageUrl, "Level Completed",
                         "Completed Level " + std::to_string(level) + " with score of " + std::to_string(score) + "!",
                         sharePictureUrl};
    network.ShareLink(link, [](const SocialResult& result) {
        if (result.Failed()) {
            spdlog::warn("social: the share did not go out: {}", result.cancelled ? "cancelled" : result.error);
        } else {
            spdlog::info("social: level shared: {}", result.rawResult);
        }
    });
}

}  // namespace sugarloop
