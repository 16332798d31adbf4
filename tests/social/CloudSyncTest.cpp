/*
 * Carries one player's progress from a first device through a cloud backend into a second device
 * and compares the two profiles. Each Device has its own world, preferences and cloud client,
 * while the test's folder and clock are shared by both. The first device logs in, creates the
 * player's record, and only then uploads levels, inventory and lives. The second logs in as the
 * same player, downloads the records and merges them into its empty preferences. The test runs
 * once for each backend that CloudBackends() returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/World.h"
#include "platform/cloud/CloudBackends.h"
#include "platform/cloud/CloudWait.h"
#include "player/BoostKey.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/CloudRecords.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"

namespace sugarloop {
namespace {

using namespace std::chrono_literals;

// One device of the player: its own profile and scene, a client of the shared cloud.
class Device {
public:
    Device(std::unique_ptr<CloudStore> client, ManualCalendarClock& calendar) : cloud(std::move(client)) {
        social = &world.CreateObject("SocialController").AddComponent<SocialController>();
        social->cloud = cloud.get();
        social->facebookUserId = "10001";
        merge = &world.CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
        world.Step(0.016f);
    }

    PlayerPrefs& Prefs() { return world.Prefs(); }

    void LogIn(const CloudAuth& auth) {
        userId = Succeeded(cloud->LogIn(auth)).ObjectId();
        social->SetLoggedIn(true);
    }

    // Frames until every upload has ended, as the game would run them.
    void SettleUploads() {
        // The 20 second limit keeps a stuck upload from hanging the run; the check after the loop
        // then fails. At least one frame runs before the count is looked at, and the sleep gives
        // real time to work done outside the frames.
        const auto until = std::chrono::steady_clock::now() + 20s;
        do {
            world.Step(0.016f);
            std::this_thread::sleep_for(1ms);
        } while (social->UploadsRunning() > 0 && std::chrono::steady_clock::now() < until);
        EXPECT_EQ(social->UploadsRunning(), 0);
    }

    // The download of a full synchronisation and its merge.
    void DownloadAndMerge() {
        // The two reads fill the static UserData fields, which the merge calls then take as input,
        // so they must come first. The size check guards front(); when it fails it leaves only
        // this method, and the calling test goes on.
        const auto records = Succeeded(cloud->Find(CloudRecords::PlayerDataOf(userId)));
        ASSERT_EQ(records.size(), 1u);
        CloudRecords::ReadPlayerData(records.front());
        CloudRecords::ReadLevelResults(Succeeded(cloud->Find(CloudRecords::LevelScoresOf(userId))));
        merge->GetBoosterdataFromServer(UserData::boosters, UserData::otherdata_Server);
        merge->GetLeveldataFromServer(UserData::levelStars, UserData::levelScores);
    }

    // Declared before the world so that it is destroyed after it: the controller in the world
    // holds a plain pointer to this client.
    std::unique_ptr<CloudStore> cloud;
    World world{3};
    SocialController* social = nullptr;
    UserUpdatedData* merge = nullptr;
    std::string userId;
};

class CloudSync : public testing::TestWithParam<CloudBackend> {
protected:
    CloudSync() : calendar(std::chrono::sys_days{2026y / 12 / 24} + 20h) {}

    ScratchFolder folder;
    ManualCalendarClock calendar;
};

// The player's progress goes up from one device after login and comes down into another: every
// played level's best result, the inventory, and the lives by the moment they are full again.
TEST_P(CloudSync, WhatOneDeviceUploadsAnotherMerges) {
    // The random suffix gives each run a new player, so records kept by a backend from an earlier
    // run cannot satisfy the checks.
    const CloudAuth player{"anonymous", "sync-" + std::to_string(std::random_device{}()), {}, {}};
    {
        Device first(GetParam().Open(folder), calendar);
        first.Prefs().SetInt("CurrentUnlockedLevel", 12);
        for (int level = 1; level < 12; ++level) {
            first.Prefs().SetInt(ProfileKeys::Score(level), 100 * level);
            first.Prefs().SetInt(ProfileKeys::LevelStars(level), level % 4);
        }
        first.Prefs().SetInt(BoostKey(BoostType::Hand), 6);
        first.Prefs().SetInt("Gems", 77);
        first.Prefs().SetInt("Lifes", 2);
        InitScript::otherData = {{"NextLifeTime", calendar.LocalText(calendar.Now() + 2700s)}};
        first.LogIn(player);
        // The record's upload is settled before the progress is sent, so the second upload does
        // not run alongside the creation of the record.
        first.social->SendUserOtherData("AdditionalData", InitScript::otherData);  // the record, as a login makes it
        first.SettleUploads();
        first.merge->UpdateDataOnFbLogin();
        first.SettleUploads();
        EXPECT_EQ(SocialController::completedHits, 11);
    }

    Device second(GetParam().Open(folder), calendar);
    second.LogIn(player);
    second.DownloadAndMerge();
    for (int level = 1; level < 12; ++level) {
        EXPECT_EQ(second.Prefs().GetInt(ProfileKeys::Score(level)), 100 * level) << level;
        EXPECT_EQ(second.Prefs().GetInt(ProfileKeys::LevelStars(level)), level % 4) << level;
    }
    EXPECT_EQ(second.Prefs().GetInt(BoostKey(BoostType::Hand)), 6);
    EXPECT_EQ(second.Prefs().GetInt("Gems"), 77);
    // The clock has not moved since the upload, so all 2700 seconds are still to run; the merge
    // turns them into two lives and 900 seconds on the timer.
    EXPECT_EQ(second.Prefs().GetInt("Lifes"), 2) << "full in 45 minutes: two lives";
    EXPECT_FLOAT_EQ(second.Prefs().GetFloat("RestLifeTimer"), 900);
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudSync, testing::ValuesIn(CloudBackends()),
                         [](const testing::TestParamInfo<CloudBackend>& info) { return info.param.name; });

}  // namespace
}  // namespace sugarloop
