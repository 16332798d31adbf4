#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class FriendAvatar;
class GameObject;
class NetworkReachability;
class PictureDownloader;
class SocialNetwork;
struct SocialResult;

// The social network's side of the player's friends: the player's own picture, the friends who
// play with their pictures, and the menu's login button, hidden once there is no use for it.
class FacebookManager : public Component {
public:
    static WorldLocal<FacebookManager*> THIS;

    // The Graph request of the friends who play, with their pictures.
    static constexpr const char* friendsQuery = "/me/friends?fields=id,picture.type(large)&limit=50";
    // A reply larger than this is not a friends list.
    static constexpr std::size_t maxFriendsReplyBytes = 4u << 20;
    // Downloads of one friend's picture before the entry keeps its default picture for good.
    static constexpr int pictureAttempts = 2;

    // `pictures` may be none: every entry then keeps its default picture.
    FacebookManager(SocialNetwork& network, NetworkReachability& reachability, PictureDownloader* pictures);
    ~FacebookManager() override;

    Handle<GameObject> menuButton;
    Handle<GameObject> inviteParentObj;
    Resources::Template friendAvatarTemplate;
    std::vector<Handle<FriendAvatar>> listfrinds;
    // The game's own page and picture that a shared level links to (settings).
    std::string sharePageUrl;
    std::string sharePictureUrl;

    void Awake() override;
    void Start() override;

    void GetUserDataOnMap();
    void GetFriendsPicture();
    void ClearFriends();
    void HideMenuButton();
    // The menu's login button shows only while it can be used: online and logged out.
    void UpdateMenuButton();
    // Hides the frame of the player's own picture and forgets the picture: it was the account's.
    void HidePictureFrame();
    // The picture shown for a player: the own one for the logged-in id, else the arrived picture
    // of the last friend entry with that id; empty when there is none yet.
    std::string PictureOf(const std::string& fbUserId) const;
    // Posts the open level and the score reached in it; only logged while nobody is logged in.
    void Share();

private:
    void CallBackLoadFriends(const SocialResult& result);
    // Shows a picture that has just arrived wherever the player already stands.
    static void PictureArrived(const std::string& fbUserId, const std::string& sprite);
    void DownloadPicture(Handle<FriendAvatar> entry, int attempt);

    SocialNetwork& network;
    NetworkReachability& reachability;
    PictureDownloader* pictures;
};

}  // namespace sugarloop
