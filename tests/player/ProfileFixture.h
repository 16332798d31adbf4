#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNotifications.h"
#include "platform/World.h"
#include "player/FlushTrackingPrefs.h"
#include "player/InitScript.h"
#include "player/LIFESAddCounter.h"
#include "social/SocialController.h"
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
        world->CreateObject("SoundBase").AddComponent<SoundBase>();
        social = &world->CreateObject("SocialController").AddComponent<SocialController>();
        social->SetLoggedIn(loggedIn);
        profileObject = &world->CreateObject("InitScript");
        profile = &profileObject->AddComponent<InitScript>(calendar, notifications);
        counterObject = &world->CreateObject("Lifes");
        counter = &counterObject->AddComponent<LIFESAddCounter>();
        world->Step(frame);
    }

    // The process ends without any further hook (killed, or the world simply goes away).
    void CloseGame() {
        world.reset();
        // The world's teardown runs no OnDestroy, so the sound bank would keep pointing at it.
        SoundBase::Instance = nullptr;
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

    GameObject* Panel(std::string_view name) const { return InitScript::canvasGlobal->Find(name); }

    static constexpr float frame = 1.0f / 60.0f;
    FlushTrackingPrefs prefs;
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    std::unique_ptr<World> world;
    SocialController* social = nullptr;
    GameObject* profileObject = nullptr;
    InitScript* profile = nullptr;
    GameObject* counterObject = nullptr;
    LIFESAddCounter* counter = nullptr;
};

}  // namespace sugarloop
