#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>

#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/MemoryCloudStore.h"
#include "platform/MemoryPlayerPrefs.h"
#include "platform/RecordingNativeDialogs.h"
#include "platform/RecordingNotifications.h"
#include "platform/ScriptedReachability.h"
#include "platform/ScriptedSocialNetwork.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"

namespace sugarloop {

// The cloud store in memory, remembering every login and find it was asked for.
class LoginRecordingCloud final : public CloudStore {
public:
    CloudTask<CloudObject> LogIn(const CloudAuth& auth) override {
        logins.push_back(auth);
        return store.LogIn(auth);
    }
    std::optional<CloudObject> CurrentUser() const override { return store.CurrentUser(); }
    CloudTask<CloudDone> LogOut() override { return store.LogOut(); }
    CloudTask<CloudObject> Save(const CloudObject& object) override { return store.Save(object); }
    CloudTask<std::vector<CloudObject>> Find(const CloudQuery& query) override {
        finds.push_back(query);
        return store.Find(query);
    }

    MemoryCloudStore store;
    std::vector<CloudAuth> logins;
    std::vector<CloudQuery> finds;
};

// A game with the profile, the merge component and the social controller over a scripted social
// network and a cloud in memory. The preferences, the cloud and the network outlive the game, as
// the device's and the servers' do; OpenGame and CloseGame play a process starting and ending.
class SocialLoginFixture : public ::testing::Test {
public:
    using Seconds = std::chrono::seconds;
    static constexpr const char* ada = "100000000000001";

    SocialLoginFixture() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + std::chrono::hours{9}) {}
    ~SocialLoginFixture() override { CloseGame(); }

    void OpenGame() {
        world = std::make_unique<World>(7);
        world->SetPrefs(&prefs);
        world->CreateObject("CanvasGlobal");
        world->CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
        world->CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
        social = &world->CreateObject("SocialController")
                      .AddComponent<SocialController>(SocialController::Services{*network, cloud, reachability, dialogs, socialPictures});
        GameObject& loading = world->CreateObject("Loading");
        loading.SetActive(false);
        social->loadingImage = &loading;
        Frames();
    }

    // The social network keeps its login across runs, as the real ones do; the cloud client does not.
    void CloseGame() {
        world.reset();
        const auto saved = network->CurrentAccessToken();
        network = std::make_unique<ScriptedSocialNetwork>();
        if (saved) network->SetSavedLogin(*saved);
        cloud.store.LogOut();
    }

    SocialAccessToken Token(std::string id) const {
        return {std::move(id), "secret-token-of-" + std::to_string(tokenCount), calendar.Now() + std::chrono::days{60}};
    }

    // The player picks `id` in the login dialog; the profile request answers for that player.
    void ScriptLogin(const std::string& id, const std::string& graphReply = {}) {
        network->QueueLogin(SocialResult::Reply(R"({"user_id":")" + id + R"("})"), Token(id));
        network->QueueGraph("/me?fields=first_name,id",
                           SocialResult::Reply(graphReply.empty() ? R"({"first_name":"Mira","id":")" + id + R"("})" : graphReply));
    }

    // The cloud records of `id` as another device left them, written through that device's login.
    void SeedCloud(const std::string& id, const std::vector<std::pair<std::string, CloudValue>>& fields,
                   const std::vector<std::array<int, 3>>& levels) {
        MemoryCloudStore& store = cloud.store;
        auto login = store.LogIn({"facebook", id, "other-device", calendar.Now() + std::chrono::days{1}});
        ASSERT_TRUE(login.IsCompleted() && !login.IsFaulted()) << login.Error();
        const CloudUserRef me{login.Result().ObjectId(), {}};
        CloudObject record("playerdata");
        for (const auto& [key, value] : fields) record.Set(key, value);
        record.Set("fbid", id);
        record.Set("userid", me);
        EXPECT_FALSE(store.Save(record).IsFaulted());
        for (const auto& [level, score, stars] : levels) {
            CloudObject result("FBUserScore");
            result.Set("userid", me);
            result.Set("score", score);
            result.Set("level", level);
            result.Set("stars", stars);
            result.Set("fbID", id);
            EXPECT_FALSE(store.Save(result).IsFaulted());
        }
        store.LogOut();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world->Step(frame);
    }

    bool Loading() const { return world->Find("Loading") != nullptr; }
    std::vector<CloudObject> Stored(const std::string& className) { return cloud.store.Stored(className); }

    static constexpr float frame = 1.0f / 60.0f;
    MemoryPlayerPrefs prefs;
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    std::unique_ptr<ScriptedSocialNetwork> network = std::make_unique<ScriptedSocialNetwork>();
    LoginRecordingCloud cloud;
    ScriptedReachability reachability;
    RecordingNativeDialogs dialogs;
    std::unique_ptr<World> world;
    SocialController* social = nullptr;
    // Where the controller's players' pictures come from; none unless a test gives one.
    PictureDownloader* socialPictures = nullptr;
    int tokenCount = 1;
};

}  // namespace sugarloop
