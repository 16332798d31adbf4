// The start with a saved login, the interactive login, the cloud login and the player's profile.
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/CloudStore.h"
#include "platform/NativeDialogs.h"
#include "platform/NetworkReachability.h"
#include "platform/SocialNetwork.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"

namespace sugarloop {

namespace {

// A Graph reply larger than this is not a profile.
constexpr size_t maxProfileReplyBytes = 64 * 1024;

// Gives strings as they are and other types as JSON text, so the number 42 becomes "42". A missing
// key and a null both read as empty, which ProfileFromGraph later filters out.
std::string getDataValueForKey(const nlohmann::json& dict, const char* key) {
    auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void SocialController::facebookInited() {
    if (!network->IsLoggedIn()) return;
    // Comes before either routine starts, because the user id it takes over goes into the records
    // they may create.
    LoggedInToNetwork();
    if (requestOwnPicture) requestOwnPicture();
    if (Read(world().Prefs(), ProfileKeys::OnfirstLogin) == 1) {
        StartCoroutine("ResumeCloudLogin", ResumeCloudLogin());
    } else {
        StartCoroutine("cloudLogin", cloudLogin());
    }
    if (hideMenuButton) hideMenuButton();
}

void SocialController::LoginToFacebook() {
    if (!network) return;
    if (!Online()) {
        dialogs->ShowMessage("Network", "No Internet Access");
        return;
    }
    if (network->IsLoggedIn()) return;
    network->LogInWithReadPermissions({"public_profile", "user_friends"}, [self = Handle<SocialController>(this)](const SocialResult& result) {
        if (SocialController* social = self.Get()) social->LoginCallBack(&result);
    });
}

// The reply decides only what is shown and which requests go out. Whether the cloud login starts
// depends on the network's own login state, so a failed reply does not prevent it while the
// network still counts the player as logged in. Only a null result ends the matter at once.
void SocialController::LoginCallBack(const SocialResult* result) {
    if (!result) {
        ShowLoading(false);
        return;
    }
    if (result->Failed()) {
        if (!result->error.empty()) spdlog::warn("social: login failed: {}", result->error);
        ShowLoading(false);
    } else if (!result->rawResult.empty()) {
        if (requestOwnPicture) requestOwnPicture();
        if (requestFriends) requestFriends();
        if (hideMenuButton) hideMenuButton();
        // Shown before cloudLogin starts, as the visible indicator marks the synchronisation that
        // follows as a full one.
        ShowLoading(true);
    }
    if (network->IsLoggedIn()) {
        LoggedInToNetwork();
        StartCoroutine("cloudLogin", cloudLogin());
    }
}

Routine SocialController::cloudLogin() {
    // Has to come first: the token below is dereferenced without a check of its own.
    if (!network->IsLoggedIn()) co_return;
    const SocialAccessToken token = *network->CurrentAccessToken();
    // The token's own expiry: a server that checks it must not find it run out already.
    CloudTask<CloudObject> login = cloud->LogIn({"facebook", token.userId, token.tokenString, token.expirationTime});
    while (!login.IsCompleted() && Online()) co_await NextFrame{};
    // The wait above also ends when the connection drops. An earlier watchdog is stopped so that
    // only one runs, and the new one starts before the failure check, so that it is there to act
    // on the flag raised below.
    StopCoroutine("StopLoginWhenError");
    StartCoroutine("StopLoginWhenError", StopLoginWhenError());
    if (login.IsFaulted()) {
        spdlog::warn("social: the cloud login failed: {}", login.Error());
        isSomthingWrong = true;
        co_return;
    }
    ShowLoading(true);
    // Asks for the first name and id only, so the other profile fields normally stay empty and are
    // left out.
    network->GraphGet("/me?fields=first_name,id", [self = Handle<SocialController>(this)](const SocialResult& result) {
        if (SocialController* social = self.Get()) social->FBAPICallBack(result);
    });
}

Routine SocialController::ResumeCloudLogin() {
    // A cloud user who is still logged in skips the request and goes straight to InitUserData.
    if (!cloud->CurrentUser()) {
        const SocialAccessToken token = *network->CurrentAccessToken();
        CloudTask<CloudObject> login = cloud->LogIn({"facebook", token.userId, token.tokenString, token.expirationTime});
        while (!login.IsCompleted()) co_await NextFrame{};
        // Synchronised before: a failure here changes nothing the player sees; the next start tries again.
        if (login.IsFaulted()) {
            spdlog::warn("social: the cloud login failed: {}", login.Error());
            co_return;
        }
    }
    // The loading indicator is not switched on in this routine, because a hidden one is what makes
    // the refresh quiet.
    InitUserData();
}

void SocialController::FBAPICallBack(const SocialResult& result) {
    if (result.Failed()) {
        isSomthingWrong = true;
        spdlog::warn("social: the profile request failed: {}", result.cancelled ? "cancelled" : result.error);
        return;
    }
    if (result.rawResult.empty()) return;
    ShowLoading(true);
    std::map<std::string, std::string> profile = ProfileFromGraph(result.rawResult, network->GraphUrl());
    // An empty map is how ProfileFromGraph reports a reply that is too large, malformed or without
    // an id.
    if (profile.empty()) {
        spdlog::warn("social: the profile reply is not a Graph user ({} bytes)", result.rawResult.size());
        isSomthingWrong = true;
        return;
    }
    StartCoroutine("saveUserProfile", saveUserProfile(std::move(profile)));
}

std::map<std::string, std::string> SocialController::ProfileFromGraph(const std::string& rawReply, const std::string& graphUrl) {
    // Checked before parsing, so an oversized reply costs no parsing work.
    if (rawReply.size() > maxProfileReplyBytes) return {};
    // With exceptions switched off, malformed text gives a discarded value. That is no object, so
    // the next test catches it.
    const nlohmann::json reply = nlohmann::json::parse(rawReply, nullptr, false);
    if (!reply.is_object()) return {};
    const std::string id = getDataValueForKey(reply, "id");
    std::map<std::string, std::string> profile{
        {"facebookId", id},
        {"name", getDataValueForKey(reply, "first_name")},
        {"gender", getDataValueForKey(reply, "gender")},
        {"birthday", getDataValueForKey(reply, "birthday")},
    };
    // The location is a nested object of which only the name is kept: {"location": {"name":
    // "Oslo"}} gives "Oslo".
    if (auto location = reply.find("location"); location != reply.end() && location->is_object()) {
        profile["location"] = getDataValueForKey(*location, "name");
    }
    if (!id.empty()) profile["pictureURL"] = graphUrl + "/" + id + "/picture?type=large&return_ssl_resources=1";
    // For {"id": "7", "first_name": "Ann"} this leaves facebookId, name and pictureURL.
    std::erase_if(profile, [](const auto& entry) { return entry.second.empty(); });
    // A reply without the user's id is no profile at all.
    if (!profile.contains("facebookId")) return {};
    return profile;
}

Routine SocialController::saveUserProfile(std::map<std::string, std::string> profile) {
    std::optional<CloudObject> user = cloud->CurrentUser();
    // The profile is stored on the cloud user, so without one the login counts as failed and the
    // watchdog is left to deal with it.
    if (!user) {
        isSomthingWrong = true;
        co_return;
    }
    CloudMap map;
    for (const auto& [key, value] : profile) map.emplace(key, value);
    user->Set("profile", std::move(map));
    if (!user->IsDirty("profile")) {
        isSomthingWrong = true;
        co_return;
    }
    // Without a first name there is no display name to give; the profile is saved all the same.
    if (auto name = profile.find("name"); name != profile.end()) user->Set("displayname", name->second);
    cloud->Save(*user);
    // Before a record is made from the profile's counts, so that it never holds another account's.
    AdoptAccount();
    CloudTask<std::vector<CloudObject>> find = cloud->Find(CloudRecords::PlayerDataOf(CloudUserId()));
    while (!find.IsCompleted()) co_await NextFrame{};
    // A failed query must not pass for an empty one, or a player whose record merely could not be
    // read would get a second.
    if (!find.IsFaulted() && find.Result().empty()) SaveNewPlayerData();
    InitUserData();
}

// The counts come from the controller's own copy, but the additional data is read from the profile
// at this moment, which is why saveUserProfile calls AdoptAccount first.
void SocialController::SaveNewPlayerData() {
    cloud->Save(CloudRecords::NewPlayerData(StartingInventory(), facebookUserId, CloudUserId(),
                                            CloudRecords::AdditionalData(InitScript::otherData)));
}

}  // namespace sugarloop
