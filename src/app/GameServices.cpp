/*
 * Builds the game's services from the settings and wires them to the scene in two stages. The
 * constructor makes what needs no scene, such as reachability, analytics and the cloud store;
 * Attach then creates the components and panels that use them. The parts are joined by raw
 * pointers, references and callbacks into this object, so it has to outlive their use.
 * StartSocialNetwork chooses the social backend, and AttachSocial builds the social components on
 * top of it.
 */
#include "app/GameServices.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "app/AdPanel.h"
#include "app/CloudInit.h"
#include "level/BoardScene.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/CloudStore.h"
#include "platform/http/HttpAnalyticsPoster.h"
#include "platform/http/GraphSocialNetwork.h"
#include "platform/local/EmbeddedSocialNetwork.h"
#include "platform/sdl/SdlPictureDownloader.h"
#include "platform/local/LocalAdvertising.h"
#include "player/InitScript.h"
#include "services/AdsManager.h"
#include "services/AnalyticsInfo.h"
#include "services/GameAnalytics.h"
#include "services/ShowRewardedVideoScript1.h"
#include "social/FacebookManager.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"
#include "ui/AccountPicker.h"
#include "ui/DeviceLoginPanel.h"
#include "ui/InvitePanel.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/LevelsMap.h"
#include "ui/MenuPanels.h"
#include "ui/PanelActions.h"
#include "ui/PanelControllers.h"
#include "ui/SettingMenu.h"
#include "ui/ShopPanels.h"
#include "ui/SocialPanels.h"

namespace sugarloop {

namespace {
// An address counts only while its backend is selected: a cloudServerUrl left in the settings is
// skipped unless cloudBackend is "parse". With embedded backends and no remote config or collector
// the list is empty.
std::vector<std::string> ServiceAddresses(const Settings& settings) {
    std::vector<std::string> urls;
    const std::string cloudUrl = settings.cloudBackend == "parse" ? settings.cloudServerUrl : std::string();
    const std::string graphUrl = settings.socialBackend == "graph" ? settings.socialGraphUrl : std::string();
    for (const std::string& url : {settings.remoteConfigUrl, settings.analyticsCollectorUrl, cloudUrl, graphUrl}) {
        if (!url.empty()) urls.push_back(url);
    }
    return urls;
}
}  // namespace

// The world must already have its preferences, since adPolicy takes them here. The initialisers
// read the member settings, as given has been moved from, so that member must be declared ahead of
// those that use it.
GameServices::GameServices(World& world, Settings given, const std::filesystem::path& dataDir)
    : world(world),
      settings(std::move(given)),
      reachability(ServiceAddresses(settings), settings.httpTimeoutSeconds),
      remoteConfig(settings.remoteConfigUrl, settings.httpTimeoutSeconds),
      analytics(dataDir),
      adPolicy(world.Prefs(), reachability, world.clock),
      cloud(CloudInit::Start(settings, dataDir)) {
    if (!settings.analyticsCollectorUrl.empty()) {
        poster = std::make_unique<HttpAnalyticsPoster>(settings.analyticsCollectorUrl, settings.httpTimeoutSeconds);
        analytics.forward = [this](const nlohmann::json& record) { poster->Enqueue(record); };
    }
}

// Unhooks the callback before the members are destroyed, so that a late analytics record cannot
// reach a poster that is already gone.
GameServices::~GameServices() { analytics.forward = nullptr; }

// Needs a scene whose canvasGlobal and level are set, as both are dereferenced without a check.
// The dialogs are kept by pointer and must live as long as the profile component uses them.
void GameServices::Attach(BoardScene& scene, NativeDialogs& dialogs) {
    auto& profile = world.CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
    profile.network = &reachability;
    profile.dialogs = &dialogs;
    GameObject& ads = world.CreateObject("Advertising");
    // AdsManager and the ad panel share this one instance, so it is created before both.
    auto& sdk = ads.AddComponent<LocalAdvertising>(settings);
    world.CreateObject("AdsManager").AddComponent<AdsManager>(sdk, reachability, settings);
    world.CreateObject("RewardedVideo").AddComponent<ShowRewardedVideoScript1>(dialogs, reachability);
    world.CreateObject("GameAnalytics").AddComponent<GameAnalytics>(analytics, remoteConfig);
    world.CreateObject("AnalyticsInfo").AddComponent<AnalyticsInfo>();
    AdPanel::Build(world, *scene.canvasGlobal, sdk);
    PanelControllers::Attach(world);
    MenuPanels::Build(world);
    ShopPanels::Build(world);
    AttachSocial(dialogs);
    if (CanvasGlobalUI* canvas = CanvasGlobalUI::Instance) {
        canvas->storePageUrl = settings.storePageUrl;
        canvas->moreGamesUrl = settings.moreGamesUrl;
        canvas->network = &reachability;
    }

    LevelManager& level = *scene.level;
    level.adPolicy = &adPolicy;
    // The level is captured by reference and must exist whenever the policy calls this; the cover
    // is looked up at the time of the call and may be missing.
    adPolicy.showBlankLoading = [&level](bool shown) {
        if (GameObject* cover = level.blankLoading.Get()) cover->SetActive(shown);
    };
    adPolicy.enableMapScrolling = [] { LevelsMap::scrollingEnabled = true; };
}

// Leaves both socialNetwork and pictures set, whichever branch runs; AttachSocial dereferences the
// network straight afterwards. A backend name other than "graph" selects the embedded network.
void GameServices::StartSocialNetwork() {
    if (settings.socialBackend == "graph") {
        spdlog::info("social: Graph host at {}", settings.socialGraphUrl);
        auto graph = std::make_unique<GraphSocialNetwork>(settings.socialGraphUrl, settings.socialAppId, settings.socialClientToken,
                                                          settings.httpTimeoutSeconds, world.Prefs(), calendar);
        DeviceLoginPanel& panel = SocialPanels::BuildDeviceLogin(world);
        // The wiring runs both ways: the network shows and hides its code in the panel, and the
        // panel's cancel goes back to the network. The raw pointer captured for that stays good
        // after the move into socialNetwork, because moving a unique_ptr leaves the object where
        // it is.
        graph->showCode = [&panel](const std::string& code, const std::string& uri) { panel.Show(code, uri); };
        graph->hideCode = [&panel] { panel.Hide(); };
        panel.cancelled = [network = graph.get()] { network->CancelLogin(); };
        pictureDownloader = std::make_unique<SdlPictureDownloader>(world.pictures, settings.httpTimeoutSeconds);
        pictures = pictureDownloader.get();
        socialNetwork = std::move(graph);
        return;
    }
    const std::filesystem::path graphFile = settings.socialGraphFile.empty()
                                                ? world.resources.Root() / "social" / "demo-graph.json"
                                                : std::filesystem::path(settings.socialGraphFile);
    spdlog::info("social: the players of {}", graphFile.string());
    auto embedded = std::make_unique<EmbeddedSocialNetwork>(graphFile, world.Prefs(), calendar, world.pictures);
    AccountPicker& picker = SocialPanels::BuildAccountPicker(world, *embedded, EmbeddedSocialNetwork::graphUrl);
    // The answer is a callback passed on to the picker, so the choice comes back through it and
    // not as a return value.
    embedded->chooseAccount = [&picker](const auto& accounts, auto answer) { picker.Show(accounts, std::move(answer)); };
    // The embedded network has its players' pictures itself.
    pictures = embedded.get();
    // Has to follow the line that sets pictures: after this move embedded is null.
    socialNetwork = std::move(embedded);
}

void GameServices::AttachSocial(NativeDialogs& dialogs) {
    // Comes first because the components below are built on socialNetwork and pictures.
    StartSocialNetwork();
    world.CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
    auto& social = world.CreateObject("SocialController")
                       .AddComponent<SocialController>(SocialController::Services{*socialNetwork, *cloud, reachability, dialogs, pictures});
    SocialPanels::Build(world, social, reachability, dialogs);
    auto& facebook = world.CreateObject("FacebookManager").AddComponent<FacebookManager>(*socialNetwork, reachability, pictures);
    facebook.sharePageUrl = settings.sharePageUrl;
    facebook.sharePictureUrl = settings.sharePictureUrl;
    // Without a profile instance at this point, the share hook is simply not set.
    if (InitScript::Instance) InitScript::Instance->shareLevel = [&facebook] { facebook.Share(); };
    InvitePanel::Build(world, *socialNetwork, pictures, [&social] { social.LoginToFacebook(); });
    // The scene as it starts: the main menu, with the map read again from the emptied profile.
    social.reloadScene = [] {
        if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::MainMenu);
    };
    // Either the panel or its SettingMenu may be missing; about is then null and the user id hook
    // is left out.
    GameObject* settingsPanel = PanelActions::Global(world, "Settings");
    if (SettingMenu* about = settingsPanel ? settingsPanel->GetComponent<SettingMenu>() : nullptr) {
        // Asks the cloud on each call, so the id follows a change of user; with nobody signed in
        // it is an empty string.
        about->cloudUserId = [this] {
            const auto user = cloud->CurrentUser();
            return user ? user->ObjectId() : std::string();
        };
    }
}

}  // namespace sugarloop
