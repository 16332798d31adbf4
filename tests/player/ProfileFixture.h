#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNotifications.h"
#include "platform/World.h"
#include "player/FlushTrackingPrefs.h"
#include "player/InitScript.h"
#include "player/LIFESAddCounter.h"
#include "platform/MemoryCloudStore.h"
#include "social/CloudRecords.h"
#include "social/SocialController.h"
#include "support/RecordingCloudStore.h"
#include "ui/CanvasGlobalUI.h"
#include "ui/SoundBase.h"

namespace sugarloop {

// A game scene with the profile, one lives label, the sound bank, the social controller and the
// global canvas with a few panels. The preferences, the calendar and the notifications outlive
// the scene, as the device's do: CloseGame and OpenGame play a process ending and starting.
class ProfileFixture : public ::testing::Test {
protected:
    using Seconds = std::chrono::seconds;

    ProfileFixture() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10}) {}
    ~ProfileFixture() override { CloseGame(); }

    void OpenGame(bool loggedIn = true) {
        world = std::make_unique<World>(7);
        world->SetPrefs(&prefs);
        GameObject& canvas = world->CreateObject("CanvasGlobal");
        for (std::string_view panel : {"MenuPlay", "LiveShop", "GemsShop", "Reward", "PreFailed"}) {
            world->CreateObject(std::string(panel), &canvas);
        }
        // The reward panel opens when the profile announces a paid advertisement.
        canvas.AddComponent<CanvasGlobalUI>();
        world->CreateObject("SoundBase").AddComponent<SoundBase>();
        social = &world->CreateObject("SocialController").AddComponent<SocialController>();
        social->cloud = &cloud;
        social->facebookUserId = "10001";
        social->SetLoggedIn(loggedIn);
        if (loggedIn) LogInToTheCloud();
        profileObject = &world->CreateObject("InitScript");
        profile = &profileObject->AddComponent<InitScript>(calendar, notifications);
        counterObject = &world->CreateObject("Lifes");
        counter = &counterObject->AddComponent<LIFESAddCounter>();
        world->Step(frame);
    }

    // The process ends without any further hook (killed, or the world simply goes away).
    void CloseGame() {
        world.reset();
    }

    // The player leaves the game: the application is paused, then the process is gone.
    void LeaveGame() {
        Pause(true);
        CloseGame();
    }

    void Pause(bool paused) {
        for (GameObject* object : world->Objects()) {
            if (!object->activeInHierarchy()) continue;
            for (auto& component : object->Components()) {
                if (component->enabled) component->OnApplicationPause(paused);
            }
        }
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world->Step(frame);
    }

    // The player's cloud user and record, as a login leaves them.
    void LogInToTheCloud() {
        const std::string me = cloud.LogIn({"facebook", "10001", "token", {}}).Result().ObjectId();
        CloudObject record("playerdata");
        record.Set("userid", CloudUserRef{me, {}});
        memory->Save(record);
    }

    // Text fields pushed into the player record, in order.
    struct Field {
        std::string key;
        std::string value;
        bool operator==(const Field&) const = default;
    };
    std::vector<Field> BoostPushes() const {
        std::vector<Field> pushes;
        for (const auto& write : cloud.Writes()) {
            if (write.className == "playerdata" && write.value.Text()) pushes.push_back({write.key, *write.value.Text()});
        }
        return pushes;
    }
    // The extra-values maps pushed, in order.
    std::vector<CloudMap> OtherPushes() const {
        std::vector<CloudMap> pushes;
        for (const auto& write : cloud.Writes()) {
            if (write.key == "AdditionalData" && write.value.Map()) pushes.push_back(*write.value.Map());
        }
        return pushes;
    }

    GameObject* Panel(std::string_view name) const { return InitScript::canvasGlobal.Here()->Find(name); }

    static constexpr float frame = 1.0f / 60.0f;
    FlushTrackingPrefs prefs;
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    std::shared_ptr<MemoryCloudStore> memory = std::make_shared<MemoryCloudStore>();
    RecordingCloudStore cloud{memory};
    std::unique_ptr<World> world;
    SocialController* social = nullptr;
    GameObject* profileObject = nullptr;
    InitScript* profile = nullptr;
    GameObject* counterObject = nullptr;
    LIFESAddCounter* counter = nullptr;
};

}  // namespace sugarloop
