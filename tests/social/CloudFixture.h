#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/MemoryCloudStore.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"
#include "support/RecordingCloudStore.h"

namespace sugarloop {

// The social controller and the merge component over an in-memory cloud, with a player who can
// log in to it. The cloud's records are read back as the server holds them.
class CloudFixture : public ::testing::Test {
protected:
    CloudFixture() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10}) {
        social = &world.CreateObject("SocialController").AddComponent<SocialController>();
        social->cloud = &cloud;
        social->facebookUserId = FacebookId;
        merge = &world.CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
    }

    static constexpr const char* FacebookId = "10001";

    // Logs the player in to Facebook and the cloud; the user's id.
    std::string LogIn() {
        userId = memory->LogIn({"facebook", FacebookId, "token", {}}).Result().ObjectId();
        social->SetLoggedIn(true);
        return userId;
    }

    std::vector<CloudObject> Stored(const char* className) { return memory->Stored(className); }
    // The player's record for a level, or nothing.
    std::optional<CloudObject> LevelRecord(int level) {
        for (CloudObject& record : Stored("FBUserScore")) {
            if (record.Get("level").AsInt() == level) return record;
        }
        return std::nullopt;
    }
    std::vector<std::string> Keys(const CloudObject& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.Fields()) keys.push_back(key);
        return keys;
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(1.0f / 60.0f);
    }

    ManualCalendarClock calendar;
    std::shared_ptr<MemoryCloudStore> memory = std::make_shared<MemoryCloudStore>();
    RecordingCloudStore cloud{memory};
    World world{7};
    SocialController* social = nullptr;
    UserUpdatedData* merge = nullptr;
    std::string userId;
};

}  // namespace sugarloop
