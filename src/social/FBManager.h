#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/WorldLocal.h"
#include "social/ToggleState.h"

namespace sugarloop {

class GameObject;
class ListItemInvite;
class PictureDownloader;
class SocialNetwork;
class Text;
struct SocialResult;

// The invite panel: logs the player in when needed, lists the friends who do not play yet with
// their pictures, lets the player pick them (one by one or all at once) and sends them app
// requests in batches, each batch once the one before has been answered.
class FBManager : public Component {
public:
    // Makes one friend entry under `parent`, showing the template's own picture.
    using EntryTemplate = std::function<ListItemInvite&(GameObject& parent)>;

    static WorldLocal<FBManager*> Instance;
    // The most recipients one app request takes.
    static constexpr size_t batchSize = 50;
    static constexpr float infoSeconds = 3;
    // How long a player who is not logged in has before the login starts.
    static constexpr float loginWaitSeconds = 1;
    static constexpr std::string_view inviteMessage = "Let's Play this Great Fun Game!";
    static constexpr std::string_view inviteTitle = "Sugarloop";

    FBManager(SocialNetwork& network, PictureDownloader* pictures) : network(network), pictures(pictures) {}
    ~FBManager() override;

    Handle<GameObject> inviteLoading;
    Handle<GameObject> inviteScoller;
    // The select-all button's picture in each ToggleState.
    std::array<std::string, 3> stateSprites;
    std::vector<Handle<ListItemInvite>> listInvites;
    Handle<GameObject> inviteParent;
    EntryTemplate itemInviteTemplate;
    std::string loadInvitableFriendsString = "me/invitable_friends?limit=150";
    Handle<GameObject> fbLogin;
    Handle<GameObject> fbLogout;
    ToggleState tglStateSlctAll = ToggleState::Unchecked;
    Handle<GameObject> btnInvite;
    // The select-all button; the first picture in it shows the state.
    Handle<GameObject> btnSlctAll;
    Handle<Text> infoText;
    // The game's login flow, and the switch of the map's scrolling (scene wiring).
    std::function<void()> login;
    std::function<void(bool on)> mapScrolling;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitNLogin();
    void LoadInvitableFriends();
    void ReloadInvite();
    void TglSelectAllClickHandler();
    void ChangeToggleState(ToggleState state);
    void SendInvites();
    // Sends the first batch of `lstToSend`; the rest follow one by one as each is answered.
    void CallInvites(std::vector<std::string> lstToSend, int dialogCount);
    void LogoutFB();
    void CloseThisMenu();
    void SetInfoText(std::string msg);
    void HideMsg();

private:
    void ShowLoggedIn(bool loggedIn);
    void InvitableFriendsArrived(const SocialResult& result);
    void AddEntry(std::string id, std::string name, std::string url);
    void ShowSelectAllState(ToggleState state);
    Routine LoginAfterWait();
    Routine HideMsgLater();

    SocialNetwork& network;
    PictureDownloader* pictures;
    // Which load an answer belongs to: a reload or a logout leaves older answers unused.
    int loads = 0;
};

}  // namespace sugarloop
