#include "social/SocialController.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

SocialController* SocialController::Instance = nullptr;

void SocialController::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
}

// The world does not call OnDestroy when it is torn down, so the singleton lets go here.
SocialController::~SocialController() {
    if (Instance == this) Instance = nullptr;
}

void SocialController::SetLoggedIn(bool value) {
    loggedIn = value;
    // Writes queued for one account must never reach another one's record.
    if (!loggedIn) {
        pendingBoostData.clear();
        pendingOtherData.clear();
        pendingLevelData.clear();
    }
}

void SocialController::SendUserBoostData(std::string_view key, std::string_view value) {
    if (!loggedIn) return;
    pendingBoostData.push_back({std::string(key), std::string(value)});
}

void SocialController::SendUserOtherData(std::string_view key, const OtherData& value) {
    if (!loggedIn) return;
    pendingOtherData.push_back({std::string(key), value});
}

void SocialController::SendUserLevelData(int level, int score, int stars) {
    if (!loggedIn) return;
    pendingLevelData.push_back({level, score, stars});
}

}  // namespace sugarloop
