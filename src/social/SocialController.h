#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CloudValue.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class CloudStore;
class GameObject;
class NativeDialogs;
class NetworkReachability;
class PictureDownloader;
class SocialNetwork;
struct SocialResult;

// The social login and the cloud synchronisation: logs the player in to the social network and
// to the cloud with that login, downloads and merges the cloud's records into the profile,
// uploads results and inventory, watches the sequence for failures (undoing a failed first
// login) and logs out. A long-lived singleton. Without a network and a cloud (tests of the
// profile alone) it only records what would be uploaded.
class SocialController : public Component {
public:
    using OtherData = std::map<std::string, std::string>;
    struct BoostField {
        std::string key;
        std::string value;

        bool operator==(const BoostField&) const = default;
    };
    struct OtherField {
        std::string key;
        OtherData value;

        bool operator==(const OtherField&) const = default;
    };
    struct LevelResult {
        int level = 0;
        int score = 0;
        int stars = 0;

        bool operator==(const LevelResult&) const = default;
    };
    // What the controller talks to; all outlive it.
    struct Services {
        SocialNetwork& network;
        CloudStore& cloud;
        NetworkReachability& reachability;
        NativeDialogs& dialogs;
        // Players' pictures (the friends list shows them); may be none.
        PictureDownloader* pictures = nullptr;
    };

    static SocialController* Instance;
    // Finished per-level uploads since the process started.
    static int completedHits;

    SocialController() = default;
    explicit SocialController(Services services);
    ~SocialController() override;

    // Friends as the friends request returned them (filled by the friends list).
    std::vector<std::map<std::string, std::string>> Friends;
    // Shown: a full synchronisation (download and merge); hidden: a quiet refresh (upload only).
    Handle<GameObject> loadingImage;
    // The profile's counts when the controller first ran: what a new cloud record starts with.
    int BombCount = 0, ExtraMovesCount = 0, ExtraTimeCount = 0, HandCount = 0, Colorful_bombCount = 0,
        Random_colorCount = 0, PackagesCount = 0, StripesCount = 0, GemsCount = 0, LifesCount = 0, LevelCount = 0;
    bool showNoNetwork = false;
    // Raised by any failed step of a login or download; the watchdog acts on it.
    bool isSomthingWrong = false;

    // The friends and pictures side (scene wiring by the friends list; each may be empty).
    std::function<void()> requestOwnPicture;
    std::function<void()> requestFriends;
    std::function<void()> hideMenuButton;
    std::function<void()> clearFriends;
    std::function<void()> hidePictureFrame;
    // Brings the scene back to its first state after a logout.
    std::function<void()> reloadScene;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Where players' pictures come from; null without one.
    PictureDownloader* Pictures() const { return pictures; }

    // Logged in to the social network (and so, once the cloud login went through, to the cloud).
    bool IsLoggedIn() const { return loggedIn; }
    // Set by the login flow, cleared at logout; tests of the profile alone set it themselves.
    void SetLoggedIn(bool value);

    // The login buttons.
    void LoginToFacebook();
    // The "Log Out" answer of the logout question.
    void FBLogout();

    // Sets one text field of the player's record, e.g. ("Gems_", "15").
    void SendUserBoostData(std::string_view key, std::string_view value);
    // Sets one map field of the player's record, e.g. ("AdditionalData", {"NextLifeTime", ...}).
    void SendUserOtherData(std::string_view key, const OtherData& value);
    // A finished level's result for the player's record (score 0 for a failed level).
    void SendUserLevelData(int level, int score, int stars);

    // Writes accepted for upload and not yet started, oldest first; the next frame starts them
    // while a cloud user is logged in.
    const std::vector<BoostField>& PendingBoostData() const { return pendingBoostData; }
    const std::vector<OtherField>& PendingOtherData() const { return pendingOtherData; }
    const std::vector<LevelResult>& PendingLevelData() const { return pendingLevelData; }

    // The profile map of a Graph reply for the player ("facebookId", "name", "pictureURL", ...);
    // entries without a value are left out.
    static std::map<std::string, std::string> ProfileFromGraph(const std::string& rawReply, const std::string& graphUrl);

private:
    // Start and login (SocialControllerLogin.cpp).
    void facebookInited();
    void LoginCallBack(const SocialResult* result);
    Routine cloudLogin();
    // A player who starts logged in with the cloud synchronised before: the cloud login of that
    // account, then the quiet refresh.
    Routine ResumeCloudLogin();
    void FBAPICallBack(const SocialResult& result);
    Routine saveUserProfile(std::map<std::string, std::string> profile);

    // Synchronisation (SocialControllerSync.cpp).
    // Makes the local profile the logged-in account's: another account's progress is wiped first.
    void AdoptAccount();
    void InitUserData();
    Routine StartCloudSync();
    Routine GetUserData();
    Routine GetUserLevelStars();
    Routine GetMapData();
    Routine StopLoginWhenError();
    // Runs a named routine and waits until it has ended or been stopped.
    Routine RunAndWait(std::string name, Routine routine);

    // Saves (SocialControllerSaves.cpp).
    Routine saveUserData(std::string key, std::string value);
    Routine SaveUserOtherData(std::string key, OtherData value);
    Routine SaveScore(int level, int score, int stars);
    void StartPendingSaves();
    CloudMap OtherDataForCloud(const OtherData& value) const;
    CloudValue CurrentUserRef() const;
    std::string FacebookId() const;
    void SaveNewPlayerData();

    // Logout (SocialControllerLogout.cpp).
    Routine LoadAgain();

    bool Online() const;
    bool LoadingShown() const;
    void ShowLoading(bool shown);
    void ReadCounts();
    void LogOutEverywhere();

    SocialNetwork* network = nullptr;
    CloudStore* cloud = nullptr;
    NetworkReachability* reachability = nullptr;
    NativeDialogs* dialogs = nullptr;
    PictureDownloader* pictures = nullptr;
    bool loggedIn = false;
    std::vector<BoostField> pendingBoostData;
    std::vector<OtherField> pendingOtherData;
    std::vector<LevelResult> pendingLevelData;
};

}  // namespace sugarloop
