#pragma once

#include <filesystem>
#include <memory>

#include "platform/Settings.h"
#include "platform/SystemCalendarClock.h"
#include "platform/http/HttpReachability.h"
#include "platform/http/HttpRemoteConfigClient.h"
#include "platform/local/JsonLinesAnalytics.h"
#include "platform/local/LoggedNotifications.h"
#include "services/InterstitialPlacement.h"

namespace sugarloop {

class BoardScene;
class CloudStore;
class HttpAnalyticsPoster;
class NativeDialogs;
class World;

// The services around the board on the desktop: the profile with its calendar and reminders,
// the social controller, the local advertising stand-in and the ads controller, remote settings
// and analytics. Built from the settings file; lives as long as the game.
class GameServices {
public:
    GameServices(World& world, Settings settings, const std::filesystem::path& dataDir);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The cloud store the settings choose: the embedded file (by default beside the profile
    // store) or a Parse Server.
    static std::unique_ptr<CloudStore> OpenCloud(const Settings& settings, const std::filesystem::path& dataDir);

    // Puts the service components into the scene, after the board scene and before its first
    // frame: the profile hides the global panels as it starts.
    void Attach(BoardScene& scene, NativeDialogs& dialogs);

private:
    World& world;
    Settings settings;
    SystemCalendarClock calendar;
    LoggedNotifications notifications;
    HttpReachability reachability;
    HttpRemoteConfigClient remoteConfig;
    JsonLinesAnalytics analytics;
    std::unique_ptr<HttpAnalyticsPoster> poster;
    InterstitialPlacement adPolicy;
    std::unique_ptr<CloudStore> cloud;
};

}  // namespace sugarloop
