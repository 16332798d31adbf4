#include "social/SocialController.h"

#include <spdlog/spdlog.h>

#include "level/BoostType.h"
#include "platform/GameObject.h"
#include "platform/NativeDialogs.h"
#include "platform/NetworkReachability.h"
#include "platform/PictureDownloader.h"
#include "platform/SocialNetwork.h"
#include "platform/World.h"
#include "player/BoostKey.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

WorldLocal<SocialController*> SocialController::Instance = nullptr;
WorldLocal<int> SocialController::completedHits = 0;

SocialController::SocialController(Services services)
    : cloud(&services.cloud),
      network(&services.network),
      reachability(&services.reachability),
      dialogs(&services.dialogs),
      pictures(services.pictures) {}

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

void SocialController::Start() {
    ReadCounts();
    if (!network) return;
    network->Init([self = Handle<SocialController>(this)] {
        if (SocialController* social = self.Get()) social->facebookInited();
    }, [](bool shown) { spdlog::info("social: the game is {}", shown ? "shown again" : "hidden"); });
}

void SocialController::Update() {
    if (!network) return;
    network->Poll();
    if (pictures) pictures->Poll();
}

void SocialController::ReadCounts() {
    const PlayerPrefs& prefs = world().Prefs();
    const auto stock = [&prefs](BoostType type) { return prefs.GetInt(BoostKey(type)); };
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

void SocialController::SetLoggedIn(bool value) { loggedIn = value; }

bool SocialController::Online() const { return reachability && reachability->IsReachable(); }

bool SocialController::LoadingShown() const {
    const GameObject* indicator = loadingImage.Get();
    return indicator && indicator->activeSelf();
}

void SocialController::ShowLoading(bool shown) {
    if (GameObject* indicator = loadingImage.Get()) indicator->SetActive(shown);
}

void SocialController::SendUserBoostData(std::string_view key, std::string_view value) {
    if (!loggedIn || cloud == nullptr) return;
    saveUserData(key, value);
}

void SocialController::SendUserOtherData(std::string_view key, const OtherData& value) {
    if (!loggedIn || cloud == nullptr) return;
    SaveUserOtherData(key, value);
}

void SocialController::SendUserLevelData(int level, int score, int stars) {
    if (!loggedIn || cloud == nullptr) return;
    StartCoroutine(SaveScore(level, score, stars));
}

}  // namespace sugarloop
