// Friends on the map: who of the friends plays, how far each has come, and their avatars.
#include <algorithm>
#include <set>

#include <spdlog/spdlog.h>

#include "platform/CloudStore.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "social/FacebookManager.h"
#include "social/FriendsMap.h"
#include "social/FriendsOnMap.h"
#include "social/SocialController.h"

namespace sugarloop {

namespace {

// The avatar is still on the map: not gone, and not about to go at the end of this frame.
const GameObject* Standing(const FacebookMapAvatars& placed) {
    const GameObject* avatar = placed.avatar.Get();
    return avatar && !avatar->IsDestroyed() ? avatar : nullptr;
}

}  // namespace

std::vector<std::string> SocialController::FriendIds() const {
    std::vector<std::string> ids{facebookUserId};
    // The player's own id counts as seen from the start, so a friend entry that repeats it adds
    // nothing.
    std::set<std::string> seen{facebookUserId};
    bool anyFriend = false;
    for (const auto& friendEntry : Friends) {
        const auto id = friendEntry.find("id");
        if (id == friendEntry.end() || id->second.empty()) continue;
        anyFriend = true;
        // The list already holds the player's own id, so `<=` lets it grow to 101: the player and
        // 100 friends. The set refuses repeated ids while the vector keeps their order.
        if (ids.size() <= maxFriendIds && seen.insert(id->second).second) ids.push_back(id->second);
    }
    // The player's id alone would find no friends, so an empty list tells LoadFriendsOnMap to
    // stop.
    if (!anyFriend) ids.clear();
    return ids;
}

Routine SocialController::LoadFriendsOnMap() {
    const std::vector<std::string> ids = FriendIds();
    // Returns before the clean-up below, so without friend ids the avatars already on the map
    // stay.
    if (ids.empty() || cloud == nullptr) co_return;
    // The old avatars go before the query, so a failed read leaves none of them behind. Their
    // entries in mapAvatars are not removed here; Standing is what keeps them out of the counts.
    for (const Handle<AvatarManager>& avatar : friendsOnMapList) {
        if (AvatarManager* shown = avatar.Get()) world().Destroy(shown->gameObject());
    }
    friendsOnMapList.clear();
    CloudTask<std::vector<CloudObject>> find = cloud->Find(CloudRecords::FriendsOnMap(ids));
    while (!find.IsCompleted()) co_await NextFrame{};
    if (find.IsFaulted()) {
        spdlog::warn("social: the friends' progress could not be read: {}", find.Error());
        co_return;
    }
    std::vector<FriendsOnMap> reached;
    for (const CloudObject& record : find.Result()) {
        // A level that is no whole number stands for none: off the map.
        reached.push_back({record.Get("fbid").AsText(), record.Get("UserLevels_").AsInt().value_or(0)});
    }
    for (const FriendsOnMap& friendOnMap : reached) LoadFriedsMapData(friendOnMap.level, friendOnMap.fbID);
    // For the log only: counts the avatars that still stand and whose x lies within the canvas's
    // reference width.
    const auto onMap = std::count_if(mapAvatars.begin(), mapAvatars.end(), [](const FacebookMapAvatars& placed) {
        const GameObject* avatar = Standing(placed);
        return avatar && avatar->localPosition().x < RectTransform::ReferenceWidth;
    });
    spdlog::info("social: {} players on the map of {} who play", onMap, reached.size());
}

GameObject* SocialController::MapFriendsParent() {
    // A parent set from outside wins. Otherwise the map's layer is looked up when first needed and
    // kept; as long as there is no map either, the result is null.
    if (!mapFriendsParent && FriendsMap::Instance) mapFriendsParent = FriendsMap::Instance->FriendsLayer();
    return mapFriendsParent.Get();
}

void SocialController::LoadFriedsMapData(int position, const std::string& fbUserId) {
    GameObject* avatar = friendAvatar_ ? &friendAvatar_(world()) : nullptr;
    if (!avatar) return;
    AvatarManager* manager = avatar->GetComponent<AvatarManager>();
    if (manager) friendsOnMapList.emplace_back(manager);
    // A picture that is known already is shown at once; otherwise the template's own stays until
    // ShowMapPicture replaces it.
    const std::string picture = FacebookManager::THIS ? FacebookManager::THIS->PictureOf(fbUserId) : std::string();
    if (Image* icon = manager ? manager->icon.Get() : nullptr; icon && !picture.empty()) icon->sprite = picture;

    const bool own = fbUserId == facebookUserId;
    // A level beyond the map's last has no marker to stand on either.
    const GameObject* marker = position != 0 && !own && FriendsMap::Instance ? FriendsMap::Instance->LevelMarker(position) : nullptr;
    if (marker) {
        const RectTransform* rect = marker->GetComponent<RectTransform>();
        const float markerHeight = rect ? rect->sizeDelta.y : 0;
        // Counts the entries of this level whose avatar still stands, which gives the new one its
        // slot. With two such entries, (2 + 1) / 2 is 1 and 2 is even, so it goes 46 pixels to the
        // left; with three, (3 + 1) / 2 is 2 and 3 is odd, so it goes 92 to the right.
        int alongside = 0;
        for (const FacebookMapAvatars& placed : mapAvatars) {
            if (Standing(placed) && placed.positions == position) ++alongside;
        }
        // Side by side from the middle: 0, right, left, further right ...
        const float side = static_cast<float>((alongside + 1) / 2) * (alongside % 2 == 1 ? 1.0f : -1.0f);
        // The lift scales with the marker: at a height of 50 and a lift of 0.8 the y offset is
        // -40.
        avatar->SetPosition(marker->Position() + Vector3{side * avatarSpacing, -avatarLift * markerHeight, 0});
    } else {
        avatar->SetPosition(offMap);
        // Off the map is beside it on a landscape canvas, in sight: hidden there.
        avatar->SetActive(false);
    }
    avatar->SetParent(MapFriendsParent(), true);
    // Added only after the count above, so that an avatar never counts itself as a neighbour.
    mapAvatars.push_back({avatar, position, fbUserId});
}

void SocialController::ShowMapPicture(const std::string& fbUserId, const std::string& sprite) {
    // Goes through all entries, since one id may have several, and skips those whose avatar has
    // gone.
    for (const FacebookMapAvatars& placed : mapAvatars) {
        const GameObject* avatar = placed.fbid == fbUserId ? placed.avatar.Get() : nullptr;
        const AvatarManager* manager = avatar ? avatar->GetComponent<AvatarManager>() : nullptr;
        if (Image* icon = manager ? manager->icon.Get() : nullptr) icon->sprite = sprite;
    }
}

void SocialController::DestroyMapAvatars() {
    // friendsOnMapList keeps its handles here; LoadFriendsOnMap checks each one before use and
    // then clears that list.
    for (const FacebookMapAvatars& placed : mapAvatars) {
        if (GameObject* avatar = placed.avatar.Get()) world().Destroy(avatar);
    }
    mapAvatars.clear();
}

}  // namespace sugarloop
