/*
 * Builds the friends' leaderboard for the open level. ShowLeaderBoard starts a coroutine that asks
 * the cloud for the friends' scores, waits frame by frame, copies the records into Score values
 * and has BoardData make an icon for each. pValue counts the entries made since the last clearing
 * and sets both place and position, so it and playerIconsList are reset together in ClearEntries.
 * Pictures that arrive later come in through ShowPicture.
 */
#include "social/LeadboardManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/CloudStore.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NetworkReachability.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "social/CloudRecords.h"
#include "social/FacebookManager.h"
#include "social/LeadboardObject.h"
#include "social/Score.h"
#include "social/SocialController.h"

namespace sugarloop {

WorldLocal<LeadboardManager*> LeadboardManager::Instance = nullptr;

LeadboardManager::~LeadboardManager() {
    if (Instance == this) Instance = nullptr;
}

void LeadboardManager::Awake() { Instance = this; }

// Holds back while MenuComplete is active; if the canvas or the menu is not found, the board is
// asked for at once.
void LeadboardManager::OnEnable() {
    const GameObject* canvas = world().Find("CanvasGlobal");
    const GameObject* complete = canvas ? canvas->Find("MenuComplete") : nullptr;
    if (!complete || !complete->activeSelf()) ShowLeaderBoard();
}

void LeadboardManager::ShowLeaderBoard() {
    if (Image* background = gameObject().GetComponent<Image>()) background->enabled = false;
    const SocialController* social = SocialController::Instance;
    const bool loggedIn = social && social->IsLoggedIn();
    // Only a logged-out player who is online stops here, with fb_Button left as it is; offline or
    // logged in, the board is tried.
    if (!loggedIn && reachability.IsReachable()) return;
    if (GameObject* button = fb_Button.Get()) button->SetActive(false);
    // Stops a search still running, so two of them cannot both add entries to one board.
    StopCoroutine("GetFriendsLeaderBoard");
    StartCoroutine("GetFriendsLeaderBoard", GetFriendsLeaderBoard(Read(world().Prefs(), ProfileKeys::OpenLevel)));
}

void LeadboardManager::ClearEntries() {
    for (const Handle<LeadboardObject>& entry : playerIconsList) {
        if (LeadboardObject* shown = entry.Get()) world().Destroy(shown->gameObject());
    }
    playerIconsList.clear();
    pValue = 0;
}

Routine LeadboardManager::GetFriendsLeaderBoard(int level) {
    SocialController* social = SocialController::Instance;
    const std::vector<std::string> ids = social ? social->FriendIds() : std::vector<std::string>{};
    // A missing SocialController gives no ids, so the test for empty ids also guards the pointer
    // after it. Returning here leaves the earlier entries standing.
    if (ids.empty() || social->cloud == nullptr) co_return;
    const CloudQuery query = CloudRecords::FriendsLeaderBoard(ids, level);
    // Cleared before the search, so another level's scores do not stand there while it runs or
    // after it fails.
    ClearEntries();
    CloudTask<std::vector<CloudObject>> find = social->cloud->Find(query);
    while (!find.IsCompleted()) co_await NextFrame{};
    if (find.IsFaulted()) {
        spdlog::warn("social: the friends' scores of level {} could not be read: {}", level, find.Error());
        co_return;
    }
    std::vector<Score> scores;
    for (const CloudObject& record : find.Result()) {
        const CloudUserRef* owner = record.Get("userid").User();
        Score entry;
        if (owner) {
            entry.userid = owner->objectId;
            if (auto name = owner->fields.find("displayname"); name != owner->fields.end()) entry.playername = name->second.AsText();
        }
        // A score that does not read as an integer counts as 0, which BoardData hides for everyone
        // but the player.
        entry.score = record.Get("score").AsInt().value_or(0);
        entry.fbID = record.Get("fbID").AsText();
        scores.push_back(std::move(entry));
    }
    // Nothing is sorted here: places follow the order of the records in the result.
    for (const Score& entry : scores) BoardData(entry.playername, std::to_string(entry.score), entry.fbID);
    const auto shown = std::count_if(playerIconsList.begin(), playerIconsList.end(),
                                     [](const Handle<LeadboardObject>& entry) { return entry && entry->gameObject().activeSelf(); });
    spdlog::info("social: the friends' leaderboard of level {} shows {} of {} entries", level, shown, scores.size());
}

void LeadboardManager::ShowPicture(const std::string& fbUserId, const std::string& sprite) {
    for (const Handle<LeadboardObject>& entry : playerIconsList) {
        LeadboardObject* shown = entry.Get();
        Image* icon = shown && shown->fbID == fbUserId ? shown->icon.Get() : nullptr;
        if (icon) icon->sprite = sprite;
    }
}

void LeadboardManager::BoardData(const std::string& uname, const std::string& uscore, const std::string& fbUserId) {
    GameObject* made = playerIconTemplate ? &playerIconTemplate(world()) : nullptr;
    LeadboardObject* entry = made ? made->GetComponent<LeadboardObject>() : nullptr;
    if (!entry) return;
    playerIconsList.emplace_back(entry);
    if (Text* text = entry->score.Get()) text->text = uscore;
    if (Text* text = entry->playerName.Get()) text->text = uname;
    if (Text* text = entry->place.Get()) text->text = std::to_string(pValue + 1);
    const std::string picture = FacebookManager::THIS ? FacebookManager::THIS->PictureOf(fbUserId) : std::string();
    if (Image* icon = entry->icon.Get(); icon && !picture.empty()) icon->sprite = picture;
    entry->fbID = fbUserId;
    made->SetParent(gameObject().Find("container"));
    made->SetLocalScale({1, 1, 1});
    // With pValue at 2 the entry shows place 3 and stands two widths from leftPosition.
    made->SetLocalPosition(leftPosition + Vector3{width * static_cast<float>(pValue), 0, 0});
    const SocialController* social = SocialController::Instance;
    const bool own = social && fbUserId == social->facebookUserId;
    // A friend's 0 is hidden while the player's own is shown. The hidden entry still advances
    // pValue and so keeps its place number and slot.
    if (!own && uscore == "0") made->SetActive(false);
    ++pValue;
}

}  // namespace sugarloop
