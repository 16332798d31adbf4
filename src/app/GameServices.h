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
class PictureDownloader;
class SocialNetwork;
class NativeDialogs;
class World;

// The services around the board on the desktop: the profile with its calendar and reminders,
// the cloud store, the social network and the social controller, the local advertising stand-in
// and the ads controller, remote settings and analytics. Built from the settings file; lives as
// long as the game.
class GameServices {
public:
    GameServices(World& world, Settings settings, const std::filesystem::path& dataDir);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Puts the service components into the scene, after the board scene and before its first
    // frame: the profile hides the global panels as it starts.
    void Attach(BoardScene& scene, NativeDialogs& dialogs);

private:
    // The social controller with the buttons, indicator and login dialog it works with.
    void AttachSocial(NativeDialogs& dialogs);
    // The network the settings name, with its login dialog and its pictures.
    void StartSocialNetwork();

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
    std::unique_ptr<SocialNetwork> socialNetwork;
    std::unique_ptr<PictureDownloader> pictureDownloader;
    // The downloader in use: the one above, or the embedded network itself.
    PictureDownloader* pictures = nullptr;
};

}  // namespace sugarloop
