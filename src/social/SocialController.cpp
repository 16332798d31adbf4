/*
 * Connects the profile's change events to the cloud uploads and runs the controller's life cycle.
 * Awake claims the singleton and subscribes, Start reads the starting counts and then initialises
 * the social network, and Update polls that network and the picture downloader. The Send methods
 * drop a change unless the player is logged in and a cloud store is set, so nothing that changes
 * before the login is queued for later.
 */
#include "social/SocialController.h"

#include <spdlog/spdlog.h>

#include "level/LevelEvents.h"
#include "platform/GameObject.h"
#include "platform/NativeDialogs.h"
#include "platform/NetworkReachability.h"
#include "platform/PictureDownloader.h"
#include "platform/SocialNetwork.h"
#include "platform/World.h"
#include "player/BoostKey.h"
#include "player/BoostType.h"
#include "player/ProfileEvents.h"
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
    // A second controller leaves before it subscribes; otherwise each change would be uploaded
    // twice.
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    ProfileEvents& profile = world().Events<ProfileEvents>();
    countToken = profile.countChanged.Add([this](std::string_view key, int value) { SendUserBoostData(key, std::to_string(value)); });
    otherDataToken = profile.otherDataChanged.Add([this](const OtherData& data) { SendUserOtherData("AdditionalData", data); });
    resultToken = world().Events<LevelEvents>().resultReported.Add(
        [this](int level, int score, int stars) { SendUserLevelData(level, score, stars); });
}

void SocialController::OnDestroy() {
    ProfileEvents& profile = world().Events<ProfileEvents>();
    // The handlers capture `this`, so they must not stay subscribed once the controller is
    // destroyed.
    profile.countChanged.Remove(countToken);
    profile.otherDataChanged.Remove(otherDataToken);
    world().Events<LevelEvents>().resultReported.Remove(resultToken);
}

// The world does not call OnDestroy when it is torn down, so the singleton lets go here.
SocialController::~SocialController() {
    // A duplicate that goes must not clear the pointer to the controller that stays.
    if (Instance == this) Instance = nullptr;
}

void SocialController::Start() {
    // Read before the network starts, because a login that follows may make a new cloud record
    // from these counts.
    ReadCounts();
    if (!network) return;
    // The callback holds a handle instead of `this`: if the controller has gone by the time the
    // network answers, the handle gives null and the answer is dropped.
    network->Init([self = Handle<SocialController>(this)] {
        if (SocialController* social = self.Get()) social->facebookInited();
    }, [](bool shown) { spdlog::info("social: the game is {}", shown ? "shown again" : "hidden"); });
}

void SocialController::Update() {
    // Only a controller made without services has no network, and that one has no picture
    // downloader either.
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
    // Each result gets a routine of its own, unlike the field pushes, which share one batch per
    // frame.
    StartCoroutine(SaveScore(level, score, stars));
}

}  // namespace sugarloop
