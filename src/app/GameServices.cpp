#include "app/GameServices.h"

#include <vector>

#include "app/AdPanel.h"
#include "level/BoardScene.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/http/HttpAnalyticsPoster.h"
#include "platform/http/ParseCloudStore.h"
#include "platform/local/LocalAdvertising.h"
#include "platform/sqlite/SqliteCloudStore.h"
#include "player/InitScript.h"
#include "services/AdsManager.h"
#include "services/AnalyticsInfo.h"
#include "services/GameAnalytics.h"
#include "services/ShowRewardedVideoScript1.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/LevelsMap.h"
#include "ui/MenuPanels.h"
#include "ui/PanelControllers.h"
#include "ui/ShopPanels.h"

namespace sugarloop {

namespace {
std::vector<std::string> ServiceAddresses(const Settings& settings) {
    std::vector<std::string> urls;
    std::string cloud = settings.cloudBackend == "parse" ? settings.cloudServerUrl : std::string();
    for (const std::string& url : {settings.remoteConfigUrl, settings.analyticsCollectorUrl, cloud}) {
        if (!url.empty()) urls.push_back(url);
    }
    return urls;
}
}  // namespace

GameServices::GameServices(World& world, Settings given, const std::filesystem::path& dataDir)
    : world(world),
      settings(std::move(given)),
      reachability(ServiceAddresses(settings), settings.httpTimeoutSeconds),
      remoteConfig(settings.remoteConfigUrl, settings.httpTimeoutSeconds),
      analytics(dataDir),
      adPolicy(world.Prefs(), reachability, world.clock),
      cloud(OpenCloud(settings, dataDir)) {
    if (!settings.analyticsCollectorUrl.empty()) {
        poster = std::make_unique<HttpAnalyticsPoster>(settings.analyticsCollectorUrl, settings.httpTimeoutSeconds);
        analytics.forward = [this](const nlohmann::json& record) { poster->Enqueue(record); };
    }
}

GameServices::~GameServices() { analytics.forward = nullptr; }

std::unique_ptr<CloudStore> GameServices::OpenCloud(const Settings& settings, const std::filesystem::path& dataDir) {
    if (settings.cloudBackend == "parse") {
        return std::make_unique<ParseCloudStore>(settings.cloudServerUrl, settings.cloudAppId, settings.httpTimeoutSeconds);
    }
    std::filesystem::path file = settings.cloudEmbeddedPath.empty() ? std::filesystem::path(SqliteCloudStore::DefaultFileName)
                                                                    : std::filesystem::path(settings.cloudEmbeddedPath);
    return std::make_unique<SqliteCloudStore>(dataDir / file);
}

void GameServices::Attach(BoardScene& scene, NativeDialogs& dialogs) {
    world.CreateObject("SocialController").AddComponent<SocialController>().cloud = cloud.get();
    world.CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
    world.CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
    GameObject& ads = world.CreateObject("Advertising");
    auto& sdk = ads.AddComponent<LocalAdvertising>(settings);
    world.CreateObject("AdsManager").AddComponent<AdsManager>(sdk, reachability, settings);
    world.CreateObject("RewardedVideo").AddComponent<ShowRewardedVideoScript1>(dialogs, reachability);
    world.CreateObject("GameAnalytics").AddComponent<GameAnalytics>(analytics, remoteConfig);
    world.CreateObject("AnalyticsInfo").AddComponent<AnalyticsInfo>();
    AdPanel::Build(world, *scene.canvasGlobal, sdk);
    PanelControllers::Attach(world);
    MenuPanels::Build(world);
    ShopPanels::Build(world);
    if (CanvasGlobalUI* canvas = CanvasGlobalUI::Instance) {
        canvas->storePageUrl = settings.storePageUrl;
        canvas->moreGamesUrl = settings.moreGamesUrl;
        canvas->network = &reachability;
    }

    LevelManager& level = *scene.level;
    level.adPolicy = &adPolicy;
    adPolicy.showBlankLoading = [&level](bool shown) {
        if (GameObject* cover = level.blankLoading.Get()) cover->SetActive(shown);
    };
    adPolicy.enableMapScrolling = [] { LevelsMap::scrollingEnabled = true; };
}

}  // namespace sugarloop
