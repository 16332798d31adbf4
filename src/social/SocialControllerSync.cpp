// The download and merge of the player's cloud records, and the watchdog of the login.
#include <spdlog/spdlog.h>

#include "platform/CloudStore.h"
#include "platform/NativeDialogs.h"
#include "platform/SocialNetwork.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/SocialEvents.h"
#include "social/UserData.h"
#include "social/UserUpdatedData.h"

namespace sugarloop {

// Ties the local profile to the account that has just logged in. The same id changes nothing, an
// empty stored id keeps the progress and only records the new one, and a different id resets the
// profile first.
void SocialController::AdoptAccount() {
    PlayerPrefs& prefs = world().Prefs();
    const std::string& id = facebookUserId;
    const std::string stored = Read(prefs, ProfileKeys::FBUserID);
    if (stored == id) return;
    // Progress made before any login belongs to whoever logs in first; another account's is wiped.
    if (!stored.empty()) {
        spdlog::info("social: another account logged in; the local progress is cleared before its cloud data comes");
        world().Events<SocialEvents>().progressCleared.Raise();
        if (InitScript::Instance) InitScript::Instance->DataReset();
        // A new record of this account starts from the reset profile, not from the other one's.
        ReadCounts();
    }
    Write(prefs, ProfileKeys::FBUserID, id);
    prefs.Save();
}

void SocialController::InitUserData() {
    // Has to finish before the download starts, or the reset could wipe what the cloud has just
    // delivered.
    AdoptAccount();
    StartCoroutine("StartCloudSync", StartCloudSync());
}

// Waits on the name rather than on the routine itself, so that StopLoginWhenError can stop each
// step by its name.
Routine SocialController::RunAndWait(std::string name, Routine routine) {
    StartCoroutine(name, std::move(routine));
    while (IsCoroutineRunning(name)) co_await NextFrame{};
}

Routine SocialController::StartCloudSync() {
    // With the loading screen up, the record and the levels are fetched in turn, and
    // GetUserLevelStars goes on to start GetMapData. Without it GetMapData runs alone, and its
    // short path uploads without merging.
    if (LoadingShown()) {
        co_await RunAndWait("GetUserData", GetUserData());
        co_await RunAndWait("GetUserLevelStars", GetUserLevelStars());
    } else {
        co_await RunAndWait("GetMapData", GetMapData());
    }
}

Routine SocialController::GetUserData() {
    // Emptied before the request, so that a failed or empty answer leaves nothing of an earlier
    // download for the merge.
    UserData::boosters->clear();
    UserData::otherdata_Server->clear();
    CloudTask<std::vector<CloudObject>> find = cloud->Find(CloudRecords::PlayerDataOf(CloudUserId()));
    while (!find.IsCompleted()) co_await NextFrame{};
    if (find.IsFaulted()) {
        spdlog::warn("social: the player's record could not be read: {}", find.Error());
        co_return;
    }
    if (!find.Result().empty()) CloudRecords::ReadPlayerData(find.Result().front());
}

Routine SocialController::GetUserLevelStars() {
    CloudTask<std::vector<CloudObject>> find = cloud->Find(CloudRecords::LevelScoresOf(CloudUserId()));
    while (!find.IsCompleted()) co_await NextFrame{};
    const bool filled = !find.IsFaulted();
    if (filled) {
        CloudRecords::ReadLevelResults(find.Result());
    } else {
        spdlog::warn("social: the player's level results could not be read: {}", find.Error());
    }
    // GetMapData is started, not awaited, so StartCloudSync can end while it still runs. In the
    // other case the flag wakes StopLoginWhenError.
    if (filled && Online()) {
        StartCoroutine("GetMapData", GetMapData());
    } else {
        isSomthingWrong = true;
    }
}

Routine SocialController::GetMapData() {
    co_await LoadFriendsOnMap();
    UserUpdatedData* merge = UserUpdatedData::Instance;
    if (!merge) co_return;
    if (!LoadingShown()) {
        merge->UpdateDataOnFbLogin();
        co_return;
    }
    PlayerPrefs& prefs = world().Prefs();
    if (!prefs.HasKey(ProfileKeys::NimboNewUpdatedFlag_1.name)) {
        Write(prefs, ProfileKeys::NimboNewUpdatedFlag_1, "DataSend");
        SendUserOtherData("AdditionalData", InitScript::otherData);
    }
    merge->GetBoosterdataFromServer(UserData::boosters, UserData::otherdata_Server);
    merge->GetLeveldataFromServer(UserData::levelStars, UserData::levelScores);
    // Set only after GetBoosterdataFromServer, which merges the inventory just while this is 0.
    // From here on StopLoginWhenError also takes the login as completed.
    Write(prefs, ProfileKeys::OnfirstLogin, 1);
    prefs.Save();
    world().Events<SocialEvents>().loginChanged.Raise(true);
    merge->UpdateDataOnFbLogin();
    ShowLoading(false);
}

void SocialController::LoggedInToNetwork() {
    // The token is dereferenced unchecked, so call this only once the network has one.
    facebookUserId = network->CurrentAccessToken()->userId;
    SetLoggedIn(true);
}

void SocialController::LogOutEverywhere() {
    network->LogOut();
    cloud->LogOut();
    SetLoggedIn(false);
    facebookUserId.clear();
}

Routine SocialController::StopLoginWhenError() {
    isSomthingWrong = false;
    while (!isSomthingWrong) co_await NextFrame{};
    // A profile that has completed a synchronisation stays logged in when a later download fails.
    if (Read(world().Prefs(), ProfileKeys::OnfirstLogin) == 1) co_return;
    showNoNetwork = true;
    if (clearFriends) clearFriends();
    LogOutEverywhere();
    co_await EndOfFrame{};
    if (hidePictureFrame) hidePictureFrame();
    // Looked at again after the frame's end: if the flag was cleared meanwhile, no message
    // appears.
    if (showNoNetwork) {
        dialogs->ShowMessage("Facebook Connection", "Failed to Connect");
        showNoNetwork = false;
    }
    // The whole download stops, not only its steps: nothing of the failed login may be merged.
    for (const char* routine : {"StartCloudSync", "saveUserProfile", "GetMapData", "GetUserLevelStars", "GetUserData"}) {
        StopCoroutine(routine);
    }
    ShowLoading(false);
}

}  // namespace sugarloop
