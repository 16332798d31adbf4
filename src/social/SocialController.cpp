#include "social/SocialController.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/BoostKey.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

SocialController* SocialController::Instance = nullptr;
int SocialController::completedHits = 0;

void SocialController::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void SocialController::Start() {
    const PlayerPrefs& prefs = world().Prefs();
    auto stock = [&prefs](BoostType type) { return prefs.GetInt(BoostKey(type)); };
    BombCount = stock(BoostType::Bomb);
    ExtraMovesCount = stock(BoostType::ExtraMoves);
    ExtraTimeCount = stock(BoostType::ExtraTime);
    HandCount = stock(BoostType::Hand);
    Colorful_bombCount = stock(BoostType::Colorful_bomb);
    Random_colorCount = stock(BoostType::Random_color);
    PackagesCount = stock(BoostType::Packages);
    StripesCount = stock(BoostType::Stripes);
    GemsCount = Read(prefs, ProfileKeys::Gems);
    LifesCount = Read(prefs, ProfileKeys::Lifes);
    LevelCount = Read(prefs, ProfileKeys::CurrentUnlockedLevel);
}

// The world does not call OnDestroy when it is torn down, so the singleton lets go here.
SocialController::~SocialController() {
    if (Instance == this) Instance = nullptr;
}

void SocialController::SetLoggedIn(bool value) { loggedIn = value; }

void SocialController::SendUserBoostData(std::string_view key, std::string_view value) {
    if (!loggedIn || cloud == nullptr) return;
    StartCoroutine(saveUserData(std::string(key), std::string(value)));
}

void SocialController::SendUserOtherData(std::string_view key, const OtherData& value) {
    if (!loggedIn || cloud == nullptr) return;
    StartCoroutine(SaveUserOtherData(std::string(key), value));
}

void SocialController::SendUserLevelData(int level, int score, int stars) {
    if (!loggedIn || cloud == nullptr) return;
    StartCoroutine(SaveScore(level, score, stars));
}

}  // namespace sugarloop
