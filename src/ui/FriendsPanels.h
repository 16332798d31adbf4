#pragma once

namespace sugarloop {

class FacebookManager;
class GameObject;
class LeadboardManager;
class NetworkReachability;
class PictureDownloader;
class SocialController;
class SocialNetwork;
class World;

// What the player sees of friends: the friends list behind the scenes, the friends' avatars on
// the map, the player's own picture over the map, the main menu's login button and the friends'
// leaderboard under the level start panel. Built after the map, the menus and the social panels.
class FriendsPanels {
public:
    static FacebookManager& Build(World& world, SocialController& social, SocialNetwork& network,
                                  NetworkReachability& reachability, PictureDownloader* pictures);
    // The leaderboard strip at the foot of `panel`.
    static LeadboardManager& BuildLeaderboard(World& world, GameObject& panel, SocialController& social,
                                              NetworkReachability& reachability);

    // The templates: a friend of the friends list, an avatar on the map, a leaderboard entry.
    static GameObject& FriendEntry(World& world);
    static GameObject& MapAvatar(World& world);
    static GameObject& LeaderboardEntry(World& world);

private:
    // The player's own picture in its frame, beside the map's login button; hidden until it arrives.
    static void BuildPictureFrame(World& world, GameObject& mapView);
};

}  // namespace sugarloop
