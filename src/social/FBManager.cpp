/*
 * Runs the invite panel from login to sent requests. Enabling it either loads the friends at once
 * or waits briefly and then starts the login flow; a load empties the list, asks the network and
 * turns each usable reply entry into a list item with its own picture download. The items hold the
 * selection, which the select-all button changes as a whole and SendInvites reads to cut the ids
 * into batches. Network and picture callbacks hold handles instead of plain pointers, so an answer
 * that outlives the panel or an item touches neither.
 */
#include "social/FBManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PictureDownloader.h"
#include "platform/SocialNetwork.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "social/ListItemInvite.h"

namespace sugarloop {

WorldLocal<FBManager*> FBManager::Instance = nullptr;

namespace {

void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

void OnClick(const Handle<GameObject>& object, std::function<void()> action) {
    GameObject* target = object.Get();
    if (!target) return;
    Button* button = target->GetComponent<Button>();
    if (!button) button = &target->AddComponent<Button>();
    button->onClick = std::move(action);
}

// A field of a reply entry as text: texts as they are, numbers written out, anything else empty.
std::string TextOf(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return {};
}

std::string PictureUrlOf(const nlohmann::json& entry) {
    const nlohmann::json::json_pointer where("/picture/data/url");
    if (!entry.contains(where) || !entry.at(where).is_string()) return {};
    return entry.at(where).get<std::string>();
}

}  // namespace

FBManager::~FBManager() {
    // Another panel may have registered since, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void FBManager::Awake() {
    Instance = this;
    const Handle<FBManager> self(this);
    // Wraps a method so that the click looks the panel up again through its handle and does
    // nothing once the panel is gone.
    const auto call = [self](void (FBManager::*action)()) {
        return [self, action] {
            if (FBManager* panel = self.Get()) (panel->*action)();
        };
    };
    OnClick(fbLogin, call(&FBManager::InitNLogin));
    OnClick(fbLogout, call(&FBManager::LogoutFB));
    OnClick(btnInvite, call(&FBManager::SendInvites));
    OnClick(btnSlctAll, call(&FBManager::TglSelectAllClickHandler));
    ShowLoggedIn(false);
    Show(inviteScoller, false);
}

void FBManager::OnEnable() {
    InitNLogin();
    if (mapScrolling) mapScrolling(false);
}

void FBManager::OnDisable() { HideMsg(); }

// Shows the logged-in state at once, or restarts the wait, so that repeated calls leave one
// pending login attempt instead of several.
void FBManager::InitNLogin() {
    if (network.IsLoggedIn()) {
        SetInfoText("Already Logged In.");
        ShowLoggedIn(true);
        LoadInvitableFriends();
        return;
    }
    StopCoroutine("LoginAfterWait");
    StartCoroutine("LoginAfterWait", LoginAfterWait());
}

Routine FBManager::LoginAfterWait() {
    co_await WaitSeconds{loginWaitSeconds};
    // The login may have finished during the wait, so it is checked again before the login flow is
    // started.
    if (network.IsLoggedIn()) {
        ShowLoggedIn(true);
        LoadInvitableFriends();
    } else if (login) {
        login();
    }
}

void FBManager::ShowLoggedIn(bool loggedIn) {
    Show(fbLogin, !loggedIn);
    Show(btnSlctAll, loggedIn);
    Show(btnInvite, loggedIn);
    Show(fbLogout, loggedIn);
}

// Numbers each load and hands the number to its callback: with loads at 2, the answer to load 1 is
// dropped, so friends are not listed twice when two requests overlap.
void FBManager::LoadInvitableFriends() {
    ReloadInvite();
    Show(inviteLoading, true);
    Show(inviteScoller, false);
    const int load = ++loads;
    network.GraphGet(loadInvitableFriendsString, [self = Handle<FBManager>(this), load](const SocialResult& result) {
        FBManager* panel = self.Get();
        if (panel && panel->loads == load) panel->InvitableFriendsArrived(result);
    });
}

void FBManager::InvitableFriendsArrived(const SocialResult& result) {
    if (result.Failed()) {
        spdlog::warn("invite: no invitable friends: {}", result.cancelled ? "cancelled" : result.error);
    } else {
        // With exceptions turned off, malformed text parses to a discarded value, which is no
        // object and so ends in the warning below.
        const nlohmann::json reply = nlohmann::json::parse(result.rawResult, nullptr, false);
        const nlohmann::json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
        if (!data || !data->is_array()) {
            spdlog::warn("invite: the invitable friends reply holds no \"data\" list");
        } else {
            for (const nlohmann::json& entry : *data) {
                const std::string id = entry.is_object() ? TextOf(entry, "id") : std::string();
                // Without an id a friend cannot be invited.
                if (id.empty()) {
                    spdlog::warn("invite: a friend without an id is left out");
                    continue;
                }
                AddEntry(id, TextOf(entry, "name"), PictureUrlOf(entry));
            }
        }
    }
    Show(inviteLoading, false);
    Show(inviteScoller, true);
}

void FBManager::AddEntry(std::string id, std::string name, std::string url) {
    GameObject* parent = inviteParent.Get();
    if (!parent || !itemInviteTemplate) return;
    ListItemInvite& entry = itemInviteTemplate(*parent);
    entry.AssignValues(std::move(id), url, std::move(name));
    listInvites.emplace_back(&entry);
    if (!pictures || url.empty()) return;
    // The downloader tries a failed address again itself; the entry keeps the template's
    // picture until one attempt brings a picture.
    pictures->Download(url, [item = Handle<ListItemInvite>(&entry)](const DownloadedPicture& picture) {
        ListItemInvite* target = item.Get();
        Image* image = target ? target->imgPic.Get() : nullptr;
        if (image && !picture.sprite.empty()) image->sprite = picture.sprite;
    });
}

// Destroys whatever stands under the parent, listed or not, and resets the select-all state, since
// no selected item remains.
void FBManager::ReloadInvite() {
    listInvites.clear();
    if (GameObject* parent = inviteParent.Get()) {
        for (GameObject* child : parent->Children()) world().Destroy(child);
    }
    ShowSelectAllState(ToggleState::Unchecked);
}

void FBManager::TglSelectAllClickHandler() {
    // Unchecked and Partial both lead to selecting everything; a click clears the selection only
    // from Checked.
    const bool selectAll = tglStateSlctAll != ToggleState::Checked;
    for (const auto& entry : listInvites) {
        if (ListItemInvite* item = entry.Get()) item->Select(selectAll);
    }
    ShowSelectAllState(selectAll ? ToggleState::Checked : ToggleState::Unchecked);
}

// Takes Checked and Unchecked as given, but works Partial out from the live items: of three, none
// selected gives Unchecked, one gives Partial, three give Checked. With no live item the state
// stays as it was.
void FBManager::ChangeToggleState(ToggleState state) {
    if (state != ToggleState::Partial) return ShowSelectAllState(state);
    size_t on = 0, all = 0;
    for (const auto& entry : listInvites) {
        const ListItemInvite* item = entry.Get();
        if (!item) continue;
        ++all;
        if (item->IsSelected()) ++on;
    }
    if (all == 0) return;
    ShowSelectAllState(on == all ? ToggleState::Checked : on == 0 ? ToggleState::Unchecked : ToggleState::Partial);
}

// Remembers the state even when there is no button to draw it on. Its number indexes stateSprites,
// so it must stay below 3.
void FBManager::ShowSelectAllState(ToggleState state) {
    tglStateSlctAll = state;
    GameObject* button = btnSlctAll.Get();
    if (Image* picture = button ? button->GetComponentInChildren<Image>() : nullptr) picture->sprite = stateSprites[static_cast<size_t>(state)];
}

void FBManager::SendInvites() {
    std::vector<std::string> selected;
    for (const auto& entry : listInvites) {
        const ListItemInvite* item = entry.Get();
        if (item && item->IsSelected()) selected.push_back(item->fId);
    }
    // Rounds up: 120 selected ids give (120 + 49) / 50 = 3 requests, 50 give 1, and none give 0,
    // which CallInvites returns on.
    const int dialogCount = static_cast<int>((selected.size() + batchSize - 1) / batchSize);
    CallInvites(std::move(selected), dialogCount);
}

void FBManager::CallInvites(std::vector<std::string> lstToSend, int dialogCount) {
    if (dialogCount <= 0) return;
    // Cuts off at most batchSize ids: from 120 the first request takes 50, leaving 70 with a count
    // of 2, then 20 with a count of 1.
    const auto cut = lstToSend.begin() + static_cast<std::ptrdiff_t>(std::min(batchSize, lstToSend.size()));
    SocialAppRequest request{std::string(inviteMessage), {lstToSend.begin(), cut}, {}, std::string(inviteTitle)};
    // The request has copied its ids by now; erasing earlier would lose them and invalidate the
    // iterator.
    lstToSend.erase(lstToSend.begin(), cut);
    // Sent, cancelled or failed, an answer moves on to the next batch.
    network.SendAppRequest(request, [self = Handle<FBManager>(this), rest = std::move(lstToSend), dialogCount](const SocialResult& result) mutable {
        if (result.Failed()) spdlog::warn("invite: an app request did not go out: {}", result.cancelled ? "cancelled" : result.error);
        FBManager* panel = self.Get();
        if (panel && dialogCount - 1 > 0) panel->CallInvites(std::move(rest), dialogCount - 1);
    });
}

void FBManager::LogoutFB() {
    network.LogOut();
    ShowLoggedIn(false);
    ReloadInvite();
}

// Gives back the map scrolling that OnEnable switched off; OnDisable does not do so.
void FBManager::CloseThisMenu() {
    gameObject().SetActive(false);
    if (mapScrolling) mapScrolling(true);
}

// Restarts the hide timer, so a new message gets its full time instead of being hidden by the
// timer of the one before.
void FBManager::SetInfoText(std::string msg) {
    Text* label = infoText.Get();
    if (!label) return;
    label->text = std::move(msg);
    label->gameObject().SetActive(true);
    StopCoroutine("HideMsgLater");
    StartCoroutine("HideMsgLater", HideMsgLater());
}

Routine FBManager::HideMsgLater() {
    co_await WaitSeconds{infoSeconds};
    HideMsg();
}

void FBManager::HideMsg() {
    if (Text* label = infoText.Get()) label->gameObject().SetActive(false);
}

}  // namespace sugarloop
