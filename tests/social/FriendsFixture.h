#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Image.h"
#include "platform/PictureDownloader.h"
#include "platform/RectTransform.h"
#include "social/FacebookManager.h"
#include "social/LeadboardManager.h"
#include "social/SocialLoginFixture.h"
#include "ui/FriendsPanels.h"
#include "ui/LevelsMap.h"

namespace sugarloop {

// Pictures for tests: an address listed in `sprites` gives that sprite, any other fails. Every
// request is recorded; answers come at the next Poll.
class ScriptedPictures final : public PictureDownloader {
public:
    void Download(const std::string& url, PictureCallback done) override {
        requested.push_back(url);
        const auto found = sprites.find(url);
        answers.push_back([found = found == sprites.end() ? std::string() : found->second, done = std::move(done)] {
            done(found.empty() ? DownloadedPicture{{}, "HTTP 404"} : DownloadedPicture{found, {}});
        });
    }
    void Poll() override {
        std::deque<std::function<void()>> due;
        due.swap(answers);
        for (auto& answer : due) answer();
    }

    std::map<std::string, std::string> sprites;
    std::vector<std::string> requested;

private:
    std::deque<std::function<void()>> answers;
};

// The social login with what the player sees of friends: the map of `levels` levels, the level
// start panel with the friends' leaderboard, and the friends list with its pictures.
class FriendsFixture : public SocialLoginFixture {
public:
    static constexpr int levels = 10;

    void OpenFriendsGame() {
        socialPictures = &pictures;
        OpenGame();
        world->resources.SetRoot(std::filesystem::temp_directory_path() / "sugarloop-friends-test-no-resources");
        for (int n = 1; n <= levels; ++n) world->resources.SetText("Levels/" + std::to_string(n), "MODE 0\nSIZE 6/6\nLIMIT 0/20\n");
        GameObject& canvas = world->CreateObject("Canvas");
        GameObject& view = world->CreateObject("MapView", &canvas);
        view.AddComponent<RectTransform>().Stretch();
        GameObject& mapObject = world->CreateObject("LevelsMap");
        mapObject.SetActive(false);
        mapObject.AddComponent<LevelsMap>().view = &view;
        mapObject.SetActive(true);
        GameObject* panels = world->Find("CanvasGlobal");
        world->CreateObject("MainMenu", panels).AddComponent<RectTransform>().Stretch();
        GameObject& start = world->CreateObject("MenuPlay", panels);
        start.AddComponent<RectTransform>().Stretch();
        start.SetActive(false);
        world->CreateObject("MenuComplete", panels).SetActive(false);
        friends = &FriendsPanels::Build(*world, *social, *network, reachability, &pictures);
        Frames();
    }

    // A friends reply of the Graph API: each friend's id and picture address.
    static std::string FriendsReply(const std::vector<std::pair<std::string, std::string>>& idsAndPictures) {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& [id, url] : idsAndPictures) data.push_back({{"id", id}, {"picture", {{"data", {{"url", url}}}}}});
        return nlohmann::json{{"data", data}}.dump();
    }

    // Logs in as ada with that friends reply and runs the synchronisation through.
    void LogInWithFriends(const std::string& friendsReply) {
        ScriptLogin(ada);
        network->QueueGraph("/me/friends", SocialResult::Reply(friendsReply));
        social->LoginToFacebook();
        Frames(20);
    }

    // A player of the cloud, as other devices left it: display name, reached level and scores.
    void SeedPlayer(const std::string& id, const std::string& name, const std::string& reached,
                    const std::map<int, int>& scores = {}) {
        MemoryCloudStore& store = cloud.store;
        CloudObject user = store.LogIn({"facebook", id, "other-device", calendar.Now() + std::chrono::days{1}}).Result();
        user.Set("displayname", name);
        store.Save(user);
        const CloudUserRef me{user.ObjectId(), {}};
        CloudObject record("playerdata");
        record.Set("UserLevels_", reached);
        record.Set("fbid", id);
        record.Set("userid", me);
        store.Save(record);
        for (const auto& [level, score] : scores) store.Save(CloudRecords::NewLevelScore(me.objectId, id, level, score, 1));
        store.LogOut();
    }

    std::vector<GameObject*> MapAvatars() const {
        std::vector<GameObject*> shown;
        for (GameObject* object : world->Objects()) {
            if (object->name == "FriendOnMap" && !object->IsDestroyed()) shown.push_back(object);
        }
        return shown;
    }
    const FacebookMapAvatars* AvatarOf(const std::string& id) const {
        for (const FacebookMapAvatars& placed : social->mapAvatars) {
            if (placed.fbid == id && placed.avatar) return &placed;
        }
        return nullptr;
    }
    static std::string PictureIn(const GameObject& avatar, const char* child) {
        return avatar.Find(child)->GetComponent<Image>()->sprite;
    }
    Vector3 MarkerPosition(int level) const { return LevelsMap::Instance->LevelMarker(level)->Position(); }

    ScriptedPictures pictures;
    FacebookManager* friends = nullptr;
};

}  // namespace sugarloop
