// The uploads to the player's cloud records: the fields of one frame, one level's result.
#include <spdlog/spdlog.h>

#include "platform/CloudStore.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "social/PlayerFieldBatch.h"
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

void SocialController::saveUserData(std::string_view key, std::string_view value) {
    QueuePlayerField(key, std::string(value), false);
}

void SocialController::SaveUserOtherData(std::string_view key, const OtherData& value) {
    QueuePlayerField(key, CloudRecords::AdditionalData(value), true);
}

void SocialController::QueuePlayerField(std::string_view key, CloudValue value, bool createWhenNone) {
    const std::string userId = CloudUserId();
    if (userId.empty()) return;
    std::shared_ptr<PlayerFieldBatch> batch = pendingFields.lock();
    if (!batch || !batch->IsOpen() || batch->UserId() != userId) {
        batch = std::make_shared<PlayerFieldBatch>(userId);
        pendingFields = batch;
        StartCoroutine(SendPlayerFields(batch));
    }
    batch->Add(key, std::move(value), createWhenNone);
}

Routine SocialController::SendPlayerFields(std::shared_ptr<PlayerFieldBatch> batch) {
    UploadCount counted(uploadsRunning);
    // The pushes of a change come in one frame (the inventory, a life with its refill time).
    co_await EndOfFrame{};
    batch->Close();
    const auto find = cloud->Find(CloudRecords::PlayerDataOf(batch->UserId()));
    while (!find.IsCompleted()) co_await NextFrame{};
    if (find.IsFaulted()) {
        spdlog::warn("cloud: {} not sent: {}", batch->Keys(), find.Error());
        co_return;
    }
    std::vector<CloudObject> records = find.Result();
    if (records.empty() && batch->CreatesWhenNone()) {
        records.push_back(CloudRecords::NewPlayerData(StartingInventory(), facebookUserId, batch->UserId(), batch->NewRecordExtra()));
    }
    std::vector<CloudTask<CloudObject>> saves;
    for (CloudObject& record : records) {
        batch->ApplyTo(record);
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
