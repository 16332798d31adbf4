#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CloudTask.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/Vector3.h"
#include "social/AvatarManager.h"
#include "platform/WorldLocal.h"
#include "social/CloudRecords.h"
#include "social/FacebookMapAvatars.h"

namespace sugarloop {

class CloudStore;
class GameObject;
class NativeDialogs;
class NetworkReachability;
class PictureDownloader;
class PlayerFieldBatch;
class SocialNetwork;
struct SocialResult;

// The social login and the cloud synchronisation: logs the player in to the social network and
// to the cloud with that login, downloads and merges the cloud's records into the profile,
// uploads results and inventory, watches the sequence for failures (undoing a failed first
// login) and logs out. A long-lived singleton. Every upload is a stepped routine that polls its
// requests once per frame; while nobody is logged in they change nothing, as a cloud lookup
// without a user matches no record.
class SocialController : public Component {
public:
    using OtherData = std::map<std::string, std::string>;
    // What the controller talks to; all outlive it.
    struct Services {
        SocialNetwork& network;
        CloudStore& cloud;
        NetworkReachability& reachability;
        NativeDialogs& dialogs;
        // Players' pictures (the friends list shows them); may be none.
        PictureDownloader* pictures = nullptr;
    };

    static WorldLocal<SocialController*> Instance;
    // Per-level uploads finished (or failed) since the world started; batches follow it.
    static WorldLocal<int> completedHits;

    // The cloud store the records live in; none: nothing is uploaded.
    CloudStore* cloud = nullptr;
    // The logged-in player's Facebook id, written into new records.
    std::string facebookUserId;

    SocialController() = default;
    explicit SocialController(Services services);
    ~SocialController() override;

    // Friends as the friends request returned them (filled by the friends list).
    std::vector<std::map<std::string, std::string>> Friends;
    // A friend's avatar on the map, and the object the avatars stand under (without one, the
    // map's layer of friends).
    Resources::Template friendAvatar_;
    Handle<GameObject> mapFriendsParent;
    std::vector<Handle<AvatarManager>> friendsOnMapList;
    std::vector<FacebookMapAvatars> mapAvatars;
    // Where an avatar stands: `avatarLift` level markers' heights above its level's marker, or
    // off the map for the player's own and for level 0. Avatars of one level stand side by side,
    // `avatarSpacing` canvas pixels apart, so that none hides another.
    float avatarLift = 0.8f;
    float avatarSpacing = 46;
    static constexpr Vector3 offMap{1000, 0.8f, 0};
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
    void OnDestroy() override;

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

    // Sets one text field of the player's record, e.g. ("Gems_", "15"); creates nothing.
    void SendUserBoostData(std::string_view key, std::string_view value);
    // Sets one map field of the player's record, e.g. ("AdditionalData", {"NextLifeTime", ...}),
    // creating the record when there is none.
    void SendUserOtherData(std::string_view key, const OtherData& value);
    // A finished level's result (score 0 for a failed level); starts SaveScore.
    void SendUserLevelData(int level, int score, int stars);

    // Places one avatar on the map: at the level `position`, with the player's picture.
    void LoadFriedsMapData(int position, const std::string& fbUserId);
    // A player's picture that arrived after the avatars were placed.
    void ShowMapPicture(const std::string& fbUserId, const std::string& sprite);
    // The ids the friends' queries ask for: the player's own, then each friend's, once each, at
    // most `maxFriendIds` friends (twice what the friends request asks for, and as many records as
    // one find brings back); empty when no friend has an id.
    std::vector<std::string> FriendIds() const;
    static constexpr std::size_t maxFriendIds = 100;

    // Upload routines still waiting for the cloud.
    int UploadsRunning() const { return uploadsRunning; }

    // The profile map of a Graph reply for the player ("facebookId", "name", "pictureURL", ...);
    // entries without a value are left out.
    static std::map<std::string, std::string> ProfileFromGraph(const std::string& rawReply, const std::string& graphUrl);

private:
    // The profile's changes this controller copies to the cloud.
    int countToken = 0;
    int otherDataToken = 0;
    int resultToken = 0;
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
    // The friends part of GetMapData (SocialControllerFriends.cpp).
    Routine LoadFriendsOnMap();
    void DestroyMapAvatars();
    GameObject* MapFriendsParent();
    Routine StopLoginWhenError();
    // Runs a named routine and waits until it has ended or been stopped.
    Routine RunAndWait(std::string name, Routine routine);

    // The uploads (SocialControllerSaves.cpp).
    void saveUserData(std::string_view key, std::string_view value);
    void SaveUserOtherData(std::string_view key, const OtherData& value);
    // The level's record keeps the best score: raised when the new score is higher, made when
    // there is none. Counts toward completedHits once its requests have ended.
    Routine SaveScore(int level, int score, int stars);
    // Queues a field for the player's record; the fields queued in one frame go up together.
    // With `createWhenNone` a player without a record gets a new one (its extra values from a
    // map value).
    void QueuePlayerField(std::string_view key, CloudValue value, bool createWhenNone);
    // At the end of the frame: sets the batch's fields on every record of its player and saves
    // them, making the record first when the batch asks for it and there is none.
    Routine SendPlayerFields(std::shared_ptr<PlayerFieldBatch> batch);
    // Waits for every save, logging the failed ones.
    Routine AllSaved(std::vector<CloudTask<CloudObject>> saves);
    // The current cloud user's id; empty when nobody is logged in to the cloud.
    std::string CloudUserId() const;
    CloudRecords::Inventory StartingInventory() const;
    void CountLevelUpload();
    // A new record of the player, from the counts read when the controller first ran.
    void SaveNewPlayerData();

    // Logout (SocialControllerLogout.cpp).
    Routine LoadAgain();

    bool Online() const;
    bool LoadingShown() const;
    // The network's login is the controller's: its user id goes into new records.
    void LoggedInToNetwork();
    void ShowLoading(bool shown);
    void ReadCounts();
    void LogOutEverywhere();

    SocialNetwork* network = nullptr;
    NetworkReachability* reachability = nullptr;
    NativeDialogs* dialogs = nullptr;
    PictureDownloader* pictures = nullptr;
    bool loggedIn = false;
    int uploadsRunning = 0;
    // The batch this frame's field pushes join, held by its routine until it has left.
    std::weak_ptr<PlayerFieldBatch> pendingFields;
};

}  // namespace sugarloop
