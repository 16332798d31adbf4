/*
 * Builds the friend invitation panel under "CanvasGlobal" and wires its parts into an FBManager,
 * which Build returns. Build makes the card, the list and the buttons and stores the ones the
 * manager works with in its fields. MakeEntry makes one friend's row and is handed over as
 * itemInviteTemplate, so the rows are created later, on demand. The panel starts hidden, and a
 * button on the map, where there is one, opens it by name.
 */
#include "ui/InvitePanel.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/World.h"
#include "social/FBManager.h"
#include "social/ListItemInvite.h"
#include "ui/PanelActions.h"
#include "ui/PanelLayout.h"
#include "ui/ScrollList.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr Vector3 centre{0.5f, 0.5f};
constexpr float listWidth = 520;
constexpr float listHeight = 560;
constexpr float rowHeight = 104;
}  // namespace

ListItemInvite& InvitePanel::MakeEntry(World& world, GameObject& parent) {
    // An entry is 20 narrower than the list and 8 less high than its place in it, so entries of 96
    // repeat every 104 with a gap of 8.
    GameObject& row = UiNode::Make(world, "Friend", parent, centre, listWidth - 20, rowHeight - 8);
    UiNode::Picture(row, "card_invite_entry");
    auto& entry = row.AddComponent<ListItemInvite>();
    GameObject& face = UiNode::Make(world, "Picture", row, {0, 0.5f}, 76, 76, {52, 0, 0});
    entry.imgPic = &UiNode::Picture(face, "avatar_default");
    Text& name = UiNode::Label(UiNode::Make(world, "Name", row, centre, 300, 60, {-20, 0, 0}), "", 32);
    name.horizontal = Text::Horizontal::Left;
    name.color = UiNode::ink;
    name.outlineColor = {1, 1, 1, 1};
    entry.txtName = &name;
    // The whole entry is the toggle; its tick shows whether the friend is selected.
    GameObject& box = UiNode::Make(world, "Tick", row, {1, 0.5f}, 64, 64, {-50, 0, 0});
    UiNode::Picture(box, "invite_tick_off");
    GameObject& tick = UiNode::Fill(world, "On", box);
    UiNode::Picture(tick, "invite_tick_on");
    auto& toggle = row.AddComponent<Toggle>();
    toggle.pressedScale = 0.98f;
    toggle.graphic = &tick;
    // The handle is resolved at every change, so a toggle whose entry component is gone does
    // nothing.
    toggle.onValueChanged = [item = Handle<ListItemInvite>(&entry)](bool on) {
        if (ListItemInvite* target = item.Get()) target->ToggleClicked(on);
    };
    entry.tglBtn = &toggle;
    return entry;
}

FBManager& InvitePanel::Build(World& world, SocialNetwork& network, PictureDownloader* pictures, std::function<void()> login) {
    GameObject* canvasGlobal = world.Find("CanvasGlobal");
    GameObject& panel = world.CreateObject("FacebookInviteMenu", canvasGlobal);
    panel.SetActive(false);
    // What the panel may bring up (the login dialogs, their indicator, messages) shows over it.
    for (const char* overlay : {"SocialLoading", "AccountPicker", "DeviceLogin", "Message", "Notice"}) {
        // Attaching an object again to the parent it already has changes only its place among the
        // siblings: it comes after the new panel, and later names in the list come after earlier
        // ones.
        if (GameObject* above = canvasGlobal->Find(overlay)) above->SetParent(canvasGlobal);
    }
    GameObject& card = UiNode::Card(world, panel, 1020);
    UiNode::Caption(world, "Title", card, {0, -440, 0}, 520, "Invite friends", 54);
    auto& invites = panel.AddComponent<FBManager>(network, pictures);
    // Filled before the select-all box below, which takes entry 0 as its first picture.
    invites.stateSprites = {"select_none", "select_some", "select_all"};
    invites.login = std::move(login);
    invites.mapScrolling = PanelActions::MapScrolling;

    // No press action is given here, nor for Invite and Logout below; the manager just receives
    // the buttons.
    invites.fbLogin = &UiNode::TextButton(world, "Login", card, {0, 0, 0}, "button_blue", "Log in", nullptr);
    GameObject& loading = UiNode::Make(world, "Loading", card, centre, 400, 200, {0, -60, 0});
    UiNode::Picture(UiNode::Make(world, "Candy", loading, centre, 110, 110, {0, -30, 0}), "loading_candy");
    UiNode::Label(UiNode::Make(world, "Text", loading, centre, 400, 50, {0, 60, 0}), "Loading friends…", 32);
    loading.SetActive(false);
    invites.inviteLoading = &loading;

    GameObject& list = UiNode::Make(world, "Friends", card, centre, listWidth, listHeight, {0, -70, 0});
    UiNode::Picture(list, "invite_list").raycastTarget = true;
    GameObject& rows = UiNode::Fill(world, "Rows", list);
    auto& scrolling = list.AddComponent<ScrollList>();
    scrolling.content = &rows;
    scrolling.rowHeight = rowHeight;
    invites.inviteScoller = &list;
    invites.inviteParent = &rows;
    // The template keeps a reference to the world, which has to outlive the manager.
    invites.itemInviteTemplate = [&world](GameObject& parent) -> ListItemInvite& { return MakeEntry(world, parent); };

    // Select all and Invite are each 250 wide, centred at -135 and 135, so with the gap of 20 they
    // span -260 to 260, the width of the list.
    GameObject& selectAll = UiNode::Make(world, "SelectAll", card, centre, 250, 84, {-135, 280, 0});
    GameObject& selectBox = UiNode::Make(world, "Box", selectAll, {0, 0.5f}, 72, 72, {36, 0, 0});
    UiNode::Picture(selectBox, invites.stateSprites[0]);
    UiNode::Label(UiNode::Make(world, "Label", selectAll, centre, 170, 60, {40, 0, 0}), "Select all", 32).horizontal = Text::Horizontal::Left;
    invites.btnSlctAll = &selectAll;
    invites.btnInvite = &UiNode::TextButton(world, "Invite", card, {135, 280, 0}, "button_green", "Invite", nullptr, 250);
    invites.fbLogout = &UiNode::TextButton(world, "Logout", card, {0, 400, 0}, "button_orange", "Log out", nullptr, 220);
    Text& info = UiNode::Caption(world, "Info", card, {0, -370, 0}, 520, "", 30);
    info.gameObject().SetActive(false);
    invites.infoText = &info;
    UiNode::CloseButton(world, card, [&invites] { invites.CloseThisMenu(); });
    PanelLayout::KeepInside(panel);

    // The map's invite button, under its login button.
    GameObject* canvas = world.Find("Canvas");
    // A scene without a map gets no invite button; the panel is built all the same.
    if (GameObject* map = canvas ? canvas->Find("MapView") : nullptr) {
        UiNode::IconButton(world, "InviteButton", *map, {-285, -345, 0}, 100, "button_invite", [&world] {
            PanelActions::Click();
            PanelActions::Show(world, "FacebookInviteMenu");
        });
    }
    return invites;
}

}  // namespace sugarloop
