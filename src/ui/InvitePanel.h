#pragma once

#include <functional>

namespace sugarloop {

class FBManager;
class GameObject;
class ListItemInvite;
class PictureDownloader;
class SocialNetwork;
class World;

// The invite panel "FacebookInviteMenu" on "CanvasGlobal": the login and logout buttons, the
// loading indicator, the scrolling list of friends, select all, the invite button, a line for
// short messages and the close button, with the template of one friend's entry.
class InvitePanel {
public:
    // `login` starts the game's login flow.
    static FBManager& Build(World& world, SocialNetwork& network, PictureDownloader* pictures, std::function<void()> login);
    // One friend's entry under `parent`: picture, name and the tick that selects the friend.
    static ListItemInvite& MakeEntry(World& world, GameObject& parent);
};

}  // namespace sugarloop
