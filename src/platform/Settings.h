#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sugarloop {

// Identifiers and knobs of the outside services, read from settings.json. Every field has a
// default that works offline, so a missing file is not an error.
class Settings {
public:
    static constexpr int minWindowSide = 100;
    static constexpr int maxWindowSide = 8192;
    // The window's size in pixels (--size wins).
    int windowWidth = 540;
    int windowHeight = 960;
    // Remote settings are fetched from here; empty: the built-in defaults apply.
    std::string remoteConfigUrl;
    // Analytics batches are posted here as well as written locally; empty: local file only.
    std::string analyticsCollectorUrl;
    // Bound on every request to the services above.
    double httpTimeoutSeconds = 5.0;
    // Where the rating buttons and the more-games button lead.
    std::string storePageUrl = "https://sugarloop.example/store";
    std::string moreGamesUrl = "https://sugarloop.example/games";

    std::string adApplicationId = "sugarloop-local-app";
    std::string adInterstitialUnitId = "sugarloop-local-interstitial";
    std::string adRewardedUnitId = "sugarloop-local-rewarded";
    // The local advertising stand-in: whether loads succeed, how long they take, what a
    // rewarded advertisement pays and how long each kind counts down before it can be closed.
    bool adFill = true;
    double adLoadSeconds = 1.0;
    int adRewardAmount = 1;
    double adInterstitialCountdownSeconds = 5.0;
    double adRewardedCountdownSeconds = 15.0;

    // The cloud object store: "embedded" (an SQLite file on this machine) or "parse" (a Parse
    // Server at `cloudServerUrl`, e.g. "http://127.0.0.1:1337/parse", with `cloudAppId`).
    std::string cloudBackend = "embedded";
    std::string cloudServerUrl;
    std::string cloudAppId;
    // The embedded cloud file; empty: cloud.sqlite beside the profile store. A relative path is
    // taken from the data directory.
    std::string cloudEmbeddedPath;

    // The social network: "embedded" (the players of `socialGraphFile`, chosen in an in-game
    // picker) or "graph" (a Graph API host at `socialGraphUrl`, logged in to with a device code).
    std::string socialBackend = "embedded";
    // Empty: the demo graph shipped in the resources. A relative path is taken from the working folder.
    std::string socialGraphFile;
    std::string socialGraphUrl;
    // The game's public identifiers with the Graph host (no secret: every copy of the game holds them).
    std::string socialAppId = "sugarloop";
    std::string socialClientToken;
    // What a shared level links to: the game's own page and picture.
    std::string sharePageUrl = "https://sugarloop.example/share";
    std::string sharePictureUrl = "https://sugarloop.example/share.png";

    // The override when given (--config); else $XDG_CONFIG_HOME/sugarloop/settings.json; else
    // ~/.config/sugarloop/settings.json.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> override);

    // A missing file gives the defaults. A file that cannot be read or parsed gives the defaults
    // and an error (logged, and put in `error` when given); a field of the wrong type or outside
    // its range keeps its default and is named, with the file, in the error.
    static Settings Load(const std::filesystem::path& path, std::string* error = nullptr);
    static Settings Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace sugarloop
