/*
 * Fetches the player's own picture and the playing friends, and hands the results to the profile,
 * the map and the leaderboard. A friends reply becomes avatar entries in listfrinds plus plain id
 * and picture pairs for SocialController. A finished download reports through PictureArrived,
 * which updates views already on screen, while PictureOf answers for views built later. Callbacks
 * reach the manager and the entries through handles, since either may be gone by the time an
 * answer comes.
 */
#include "social/FacebookManager.h"

#include <map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NetworkReachability.h"
#include "platform/PictureDownloader.h"
#include "platform/SocialGraphReplies.h"
#include "platform/SocialNetwork.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "social/FriendAvatar.h"
#include "social/LeadboardManager.h"
#include "social/SocialController.h"

namespace sugarloop {

WorldLocal<FacebookManager*> FacebookManager::THIS = nullptr;

namespace {

// A field as text: text as it stands, a number as written; empty when absent or null.
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null() || it->is_object() || it->is_array()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// "picture" → "data" → "url", empty when any step is missing.
std::string PictureUrlOf(const nlohmann::json& friendEntry) {
    const auto picture = friendEntry.find("picture");
    if (picture == friendEntry.end() || !picture->is_object()) return {};
    const auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return {};
    return TextOf(*data, "url");
}

}  // namespace

FacebookManager::FacebookManager(SocialNetwork& network, NetworkReachability& reachability, PictureDownloader* pictures)
    : network(network), reachability(reachability), pictures(pictures) {}

FacebookManager::~FacebookManager() {
    if (THIS == this) THIS = nullptr;
}

void FacebookManager::Awake() { THIS = this; }

void FacebookManager::Start() { UpdateMenuButton(); }

void FacebookManager::UpdateMenuButton() {
    if (GameObject* button = menuButton.Get()) button->SetActive(reachability.IsReachable() && !network.IsLoggedIn());
}

void FacebookManager::HideMenuButton() {
    if (GameObject* button = menuButton.Get()) button->SetActive(false);
}

void FacebookManager::HidePictureFrame() {
    // Cleared before the profile is looked up, so PictureOf stops returning the old picture even
    // when no InitScript exists.
    InitScript::profilePic->clear();
    InitScript* profile = InitScript::Instance;
    Image* shown = profile ? profile->fbImage.Get() : nullptr;
    if (GameObject* frame = shown ? shown->gameObject().Parent() : nullptr) frame->SetActive(false);
}

// Needs a token, whose user id names the picture to fetch, and a downloader; without either it
// returns. A failed download is not tried again here.
void FacebookManager::GetUserDataOnMap() {
    const auto token = network.CurrentAccessToken();
    if (!token || !pictures) return;
    const std::string url = SocialGraphReplies::PictureUrl(network.GraphUrl(), token->userId);
    pictures->Download(url, [self = Handle<FacebookManager>(this), id = token->userId](const DownloadedPicture& picture) {
        if (!picture.error.empty() || picture.sprite.empty()) return;
        // A picture that arrives after its account logged out is nobody's any more.
        const FacebookManager* manager = self.Get();
        const auto now = manager ? manager->network.CurrentAccessToken() : std::nullopt;
        if (!now || now->userId != id) return;
        InitScript::profilePic = picture.sprite;
        // Told before the profile checks, so the map and the leaderboard get the picture even when
        // there is no profile image to fill.
        PictureArrived(id, picture.sprite);
        InitScript* profile = InitScript::Instance;
        Image* shown = profile ? profile->fbImage.Get() : nullptr;
        if (!shown) return;
        shown->sprite = picture.sprite;
        if (GameObject* frame = shown->gameObject().Parent()) frame->SetActive(true);
    });
}

void FacebookManager::GetFriendsPicture() {
    network.GraphGet(friendsQuery, [self = Handle<FacebookManager>(this)](const SocialResult& result) {
        if (FacebookManager* manager = self.Get()) manager->CallBackLoadFriends(result);
    });
}

// Appends to listfrinds and to SocialController's Friends without clearing either, so a reload
// that should replace the avatar entries needs ClearFriends first. A failed, oversized or
// malformed reply changes nothing.
void FacebookManager::CallBackLoadFriends(const SocialResult& result) {
    if (result.Failed()) {
        spdlog::warn("social: the friends list could not be had: {}", result.cancelled ? "cancelled" : result.error);
        return;
    }
    if (result.rawResult.size() > maxFriendsReplyBytes) {
        spdlog::warn("social: a friends reply of {} bytes is not a friends list", result.rawResult.size());
        return;
    }
    const nlohmann::json reply = nlohmann::json::parse(result.rawResult, nullptr, false);
    const auto data = reply.is_object() ? reply.find("data") : reply.end();
    if (!reply.is_object() || data == reply.end() || !data->is_array()) {
        spdlog::warn("social: the friends reply holds no list of friends");
        return;
    }
    std::vector<std::map<std::string, std::string>> replied;
    for (const nlohmann::json& friendEntry : *data) {
        if (!friendEntry.is_object()) continue;
        const std::string id = TextOf(friendEntry, "id");
        const std::string url = PictureUrlOf(friendEntry);
        // Recorded before the avatar is made, so SocialController learns of the friend even when
        // the template yields no entry.
        replied.push_back({{"id", id}, {"picture", url}});
        GameObject* made = friendAvatarTemplate ? &friendAvatarTemplate(world()) : nullptr;
        FriendAvatar* entry = made ? made->GetComponent<FriendAvatar>() : nullptr;
        if (!entry) continue;
        entry->fId = id;
        entry->picUrl = url;
        if (Text* name = entry->txtName.Get()) name->text.clear();
        made->SetParent(inviteParentObj.Get());
        listfrinds.emplace_back(entry);
        // Only the first friends are asked for in the cloud, so only theirs can be shown.
        if (!url.empty() && listfrinds.size() <= SocialController::maxFriendIds) DownloadPicture(entry, 1);
    }
    if (SocialController* social = SocialController::Instance) {
        auto& friends = social->Friends;
        friends.insert(friends.end(), replied.begin(), replied.end());
    }
}

// Downloads one friend's picture, calling itself again on failure: when attempt 1 fails, 1 is
// below pictureAttempts (2) and attempt 2 follows; its failure leaves the default picture. A
// friend cleared meanwhile ends the chain, because the handle comes back null.
void FacebookManager::DownloadPicture(Handle<FriendAvatar> entry, int attempt) {
    if (!pictures || !entry) return;
    pictures->Download(entry->picUrl, [self = Handle<FacebookManager>(this), entry, attempt](const DownloadedPicture& picture) {
        FriendAvatar* avatar = entry.Get();
        if (!avatar) return;
        if (picture.error.empty() && !picture.sprite.empty()) {
            avatar->SetPicture(picture.sprite);
            PictureArrived(avatar->fId, picture.sprite);
        } else if (attempt < pictureAttempts) {
            if (FacebookManager* manager = self.Get()) manager->DownloadPicture(entry, attempt + 1);
        }
    });
}

// Either view may be absent and is then skipped; a leaderboard entry made later asks PictureOf
// instead.
void FacebookManager::PictureArrived(const std::string& fbUserId, const std::string& sprite) {
    if (SocialController* social = SocialController::Instance) social->ShowMapPicture(fbUserId, sprite);
    if (LeadboardManager* board = LeadboardManager::Instance) board->ShowPicture(fbUserId, sprite);
}

// Destroys the avatar objects that still exist and drops the handles; the Friends list in
// SocialController is left as it is.
void FacebookManager::ClearFriends() {
    for (const Handle<FriendAvatar>& entry : listfrinds) {
        if (FriendAvatar* avatar = entry.Get()) world().Destroy(avatar->gameObject());
    }
    listfrinds.clear();
}

std::string FacebookManager::PictureOf(const std::string& fbUserId) const {
    const auto token = network.CurrentAccessToken();
    // The own id is answered from profilePic alone, even if that is still empty or a friend entry
    // carries the same id.
    if (token && fbUserId == token->userId) return InitScript::profilePic;
    std::string found;
    for (const Handle<FriendAvatar>& entry : listfrinds) {
        const FriendAvatar* avatar = entry.Get();
        // Overwrites earlier matches, so with two entries for one id the later one wins, even when
        // its picture is still empty.
        if (avatar && avatar->fId == fbUserId) found = avatar->Picture();
    }
    return found;
}

}  // namespace sugarloop
