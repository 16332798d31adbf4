/*
 * Builds the friends' part of the interface in code and wires it to the social controller. Build
 * makes the manager and its hidden list, gives the controller callbacks into the manager, then
 * adds the picture frame, login button and leaderboard to the panels it finds. The three template
 * methods are handed over as functions, to be called when an entry or avatar is needed. Each one
 * creates a fresh object and stores pointers to its images and labels in the component that will
 * fill them.
 */
#include "ui/FriendsPanels.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "social/AvatarManager.h"
#include "social/FacebookManager.h"
#include "social/FriendAvatar.h"
#include "social/LeadboardManager.h"
#include "social/LeadboardObject.h"
#include "social/SocialController.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr Vector3 centre{0.5f, 0.5f};
constexpr const char* defaultPicture = "avatar_default";
}  // namespace

// Looks up the canvases by name, so they must exist before this runs. A missing canvas or panel
// skips just the part that belongs on it, and the manager is returned either way.
FacebookManager& FriendsPanels::Build(World& world, SocialController& social, SocialNetwork& network,
                                      NetworkReachability& reachability, PictureDownloader* pictures) {
    GameObject& holder = world.CreateObject("FacebookManager");
    auto& manager = holder.AddComponent<FacebookManager>(network, reachability, pictures);
    // The entries only carry the friends and their pictures; they are never drawn themselves.
    GameObject& list = world.CreateObject("Friends", &holder);
    list.SetActive(false);
    manager.inviteParentObj = &list;
    manager.friendAvatarTemplate = FriendEntry;

    // These callbacks hold the manager by reference, so it must live for as long as the controller
    // may call them.
    social.requestOwnPicture = [&manager] { manager.GetUserDataOnMap(); };
    social.requestFriends = [&manager] { manager.GetFriendsPicture(); };
    social.hideMenuButton = [&manager] { manager.HideMenuButton(); };
    social.clearFriends = [&manager] { manager.ClearFriends(); };
    social.hidePictureFrame = [&manager] { manager.HidePictureFrame(); };
    social.friendAvatar_ = MapAvatar;

    GameObject* canvas = world.Find("Canvas");
    if (GameObject* map = canvas ? canvas->Find("MapView") : nullptr) BuildPictureFrame(world, *map);
    GameObject* panels = world.Find("CanvasGlobal");
    if (GameObject* menu = panels ? panels->Find("MainMenu") : nullptr) {
        // The manager keeps the button's address, as HideMenuButton is called from the controller,
        // which does not know the button.
        manager.menuButton = &UiNode::TextButton(world, "FacebookButton", *menu, {0, -45, 0}, "button_blue", "Log in",
                                                 [&social] { social.LoginToFacebook(); });
    }
    if (GameObject* start = panels ? panels->Find("MenuPlay") : nullptr) BuildLeaderboard(world, *start, social, reachability);
    return manager;
}

void FriendsPanels::BuildPictureFrame(World& world, GameObject& mapView) {
    // Beside the map's login button, which stands by the road however wide the canvas.
    GameObject& frame = UiNode::Make(world, "PictureFrame", mapView, centre, 104, 104, {-60, -462, 0});
    // The frame's window is 82 of its 128 across; the picture's corners hide under the ring.
    GameObject& picture = UiNode::Make(world, "Picture", frame, centre, 68, 68);
    // At a frame size of 104 the window is 104 * 82 / 128, about 67 across, so a picture of 68
    // leaves no gap. Its corners reach about 48 from the centre, inside the frame's 52.
    Image& shown = UiNode::Picture(picture, defaultPicture);
    UiNode::Picture(UiNode::Fill(world, "Ring", frame), "avatar_frame");
    frame.SetActive(false);
    // Gives the profile the image to put the player's picture in. Without a profile the default
    // picture stays.
    if (InitScript* profile = InitScript::Instance) profile->fbImage = &shown;
}

// The strip is anchored to the bottom edge of the panel and raised by 150, since y grows downwards
// here. Its login button uses the same controller call as the main menu's.
LeadboardManager& FriendsPanels::BuildLeaderboard(World& world, GameObject& panel, SocialController& social,
                                                  NetworkReachability& reachability) {
    GameObject& strip = UiNode::Make(world, "LeadboardPanel", panel, {0.5f, 1}, 720, 230, {0, -150, 0});
    strip.AddComponent<Image>().color = {0.35f, 0.12f, 0.3f, 0.35f};
    // Five entries 160 apart from the first at x = -250 span -250 … 390: drawn a little smaller and
    // moved left, they stand centred across the canvas.
    GameObject& container = UiNode::Make(world, "container", strip, centre, 0, 0, {-60, 0, 0});
    // The middle entry is at x = 70, and 70 * 0.85 = 59.5, which the container's -60 brings back
    // to the centre. With cards 150 wide the row is 790 across, or about 672 when scaled, and fits
    // the strip's 720.
    container.SetLocalScale({0.85f, 0.85f, 1});
    auto& board = strip.AddComponent<LeadboardManager>(reachability);
    board.playerIconTemplate = LeaderboardEntry;
    GameObject& login = UiNode::TextButton(world, "FacebookButton", strip, {0, 40, 0}, "button_blue", "Log in",
                                           [&social] { social.LoginToFacebook(); });
    UiNode::Caption(world, "Caption", login, {0, -100, 0}, 640, "Log in to see your friends' scores", 34);
    // The board gets the button so that it can reach it without a lookup by name.
    board.fb_Button = &login;
    return board;
}

// The entry itself carries the picture, and the name is a child; both start with placeholder
// content until the friend's data arrives.
GameObject& FriendsPanels::FriendEntry(World& world) {
    GameObject& entry = world.CreateObject("FriendAvatar");
    entry.AddComponent<RectTransform>(centre, 100, 100);
    auto& avatar = entry.AddComponent<FriendAvatar>();
    avatar.image = &UiNode::Picture(entry, defaultPicture);
    GameObject& name = world.CreateObject("Name", &entry);
    name.AddComponent<RectTransform>(centre, 100, 30);
    avatar.txtName = &name.AddComponent<Text>("", 24);
    return entry;
}

GameObject& FriendsPanels::MapAvatar(World& world) {
    // Stands on the tip of its pin: the avatar's position is where the pin points.
    GameObject& avatar = world.CreateObject("FriendOnMap");
    auto& rect = avatar.AddComponent<RectTransform>(Vector3{0, 0}, 88, 88);
    // The tip lies 122 of 128 down the picture, which at a height of 88 is about 84 below the top
    // edge. Changing the pin picture means changing this fraction.
    rect.pivot = {0.5f, 122.0f / 128};
    auto& manager = avatar.AddComponent<AvatarManager>();
    // Under the pin's window: 62 of its 128 across, centred 50 down.
    GameObject& icon = UiNode::Make(world, "Icon", avatar, {0.5f, 0}, 43, 43, {0, 34.4f, 0});
    // The same scale gives the icon its numbers: 62 * 88 / 128 is about 43 across, and 50 * 88 /
    // 128 is about 34.4 down.
    manager.icon = &UiNode::Picture(icon, defaultPicture);
    // Added after the icon so that the pin's rim covers the icon's edges.
    UiNode::Picture(UiNode::Fill(world, "Frame", avatar), "avatar_pin");
    return avatar;
}

// Offsets are from the centre of a card 210 high, so its edges are at -105 and 105. The ring ends
// at -30 + 54 = 24 and the name's box starts at 40 - 15 = 25, so moving or resizing one affects
// the other.
GameObject& FriendsPanels::LeaderboardEntry(World& world) {
    GameObject& entry = world.CreateObject("PlayerIcon");
    entry.AddComponent<RectTransform>(centre, 150, 210);
    UiNode::Picture(entry, "leaderboard_card");
    auto& shown = entry.AddComponent<LeadboardObject>();
    GameObject& icon = UiNode::Make(world, "Icon", entry, centre, 71, 71, {0, -30, 0});
    shown.icon = &UiNode::Picture(icon, defaultPicture);
    // The ring's window is 108 * 82 / 128, about 69 across, so the picture of 71 tucks just under
    // it.
    UiNode::Picture(UiNode::Make(world, "Ring", entry, centre, 108, 108, {0, -30, 0}), "avatar_frame");
    GameObject& badge = UiNode::Make(world, "Place", entry, centre, 58, 58, {-50, -80, 0});
    UiNode::Picture(badge, "leaderboard_place");
    shown.place = &UiNode::Label(UiNode::Make(world, "Number", badge, centre, 50, 44, {0, 2, 0}), "", 30);
    // Names and scores stay clear of the card's border; a long name is drawn smaller.
    Text& name = UiNode::Label(UiNode::Make(world, "Name", entry, centre, 118, 30, {0, 40, 0}), "", 21);
    name.color = UiNode::ink;
    // The name is drawn in plain ink, without the outline that labels otherwise have.
    name.outlineWidth = 0;
    shown.playerName = &name;
    shown.score = &UiNode::Label(UiNode::Make(world, "Score", entry, centre, 118, 34, {0, 70, 0}), "", 28);
    return entry;
}

}  // namespace sugarloop
