// The uploads to the player's cloud records: one field, the extra values, one level's result.
#include <spdlog/spdlog.h>

#include "platform/CloudStore.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"

namespace sugarloop {

namespace {

// Counts a running upload routine for as long as it lives.
class UploadCount {
public:
    explicit UploadCount(int& count) : count(count) { ++count; }
    ~UploadCount() { --count; }
    UploadCount(const UploadCount&) = delete;
    UploadCount& operator=(const UploadCount&) = delete;

private:
    int& count;
};

}  // namespace

std::string SocialController::CloudUserId() const {
    std::optional<CloudObject> user = cloud->CurrentUser();
    return user ? user->ObjectId() : std::string();
}

CloudRecords::Inventory SocialController::StartingInventory() const {
    CloudRecords::Inventory inventory;
    inventory.boosts = {ExtraMovesCount, PackagesCount, StripesCount, ExtraTimeCount,
                        BombCount,       Colorful_bombCount, HandCount, Random_colorCount};
    inventory.gems = GemsCount;
    inventory.lifes = LifesCount;
    inventory.levels = LevelCount;
    return inventory;
}

Routine SocialController::saveUserData(std::string key, std::string value) {
    co_await SetPlayerField(std::move(key), std::move(value), false);
}

Routine SocialController::SaveUserOtherData(std::string key, OtherData value) {
    co_await SetPlayerField(std::move(key), CloudRecords::AdditionalData(value), true);
}

Routine SocialController::SetPlayerField(std::string key, CloudValue value, bool createWhenNone) {
    UploadCount counted(uploadsRunning);
    const std::string userId = CloudUserId();
    if (userId.empty()) co_return;
    const auto find = cloud->Find(CloudRecords::PlayerDataOf(userId));
    while (!find.IsCompleted()) co_await NextFrame{};
    if (find.IsFaulted()) {
        spdlog::warn("cloud: \"{}\" not sent: {}", key, find.Error());
        co_return;
    }
    std::vector<CloudObject> records = find.Result();
    if (records.empty() && createWhenNone) {
        const CloudMap* extra = value.Map();
        records.push_back(CloudRecords::NewPlayerData(StartingInventory(), facebookUserId, userId,
                                                      extra != nullptr ? *extra : CloudMap{}));
    }
    std::vector<CloudTask<CloudObject>> saves;
    for (CloudObject& record : records) {
        record.Set(key, value);
        saves.push_back(cloud->Save(record));
    }
    co_await AllSaved(std::move(saves));
}

Routine SocialController::SaveScore(int level, int score, int stars) {
    UploadCount counted(uploadsRunning);
    const std::string userId = CloudUserId();
    // A level marked on this device is not sent, and counts as sent.
    if (world().Prefs().GetInt(ProfileKeys::LevelNimboStatus(level)) != 0 || userId.empty()) {
        if (userId.empty()) spdlog::warn("cloud: level {} not sent: no cloud user is logged in", level);
        CountLevelUpload();
        co_return;
    }
    const auto find = cloud->Find(CloudRecords::LevelScoreOf(userId, level));
    while (!find.IsCompleted()) co_await NextFrame{};
    std::vector<CloudTask<CloudObject>> saves;
    if (find.IsFaulted()) {
        spdlog::warn("cloud: level {} not sent: {}", level, find.Error());
    } else if (find.Result().empty()) {
        saves.push_back(cloud->Save(CloudRecords::NewLevelScore(userId, facebookUserId, level, score, stars)));
    } else {
        for (CloudObject record : find.Result()) {
            // The cloud keeps the best score; one it cannot read is no score at all.
            const std::optional<int> best = record.Get("score").AsInt();
            if (best && *best >= score) continue;
            record.Set("score", score);
            record.Set("stars", stars);
            saves.push_back(cloud->Save(record));
        }
    }
    co_await AllSaved(std::move(saves));
    CountLevelUpload();
}

// A member, not a free function: clang 14 cannot build a free coroutine with coverage on.
Routine SocialController::AllSaved(std::vector<CloudTask<CloudObject>> saves) {
    for (const auto& save : saves) {
        while (!save.IsCompleted()) co_await NextFrame{};
        // A failed save is left: the next change or synchronisation sends the value again.
        if (save.IsFaulted()) spdlog::warn("cloud: {}", save.Error());
    }
}

void SocialController::CountLevelUpload() {
    ++completedHits;
    if (UserUpdatedData::Instance) UserUpdatedData::Instance->SendSplitData(completedHits);
}

}  // namespace sugarloop
