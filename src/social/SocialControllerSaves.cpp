// Uploads to the player's cloud records: one field, the extra values, one level's result.
#include <spdlog/spdlog.h>

#include "platform/CalendarClock.h"
#include "platform/CloudStore.h"
#include "platform/SocialNetwork.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"

namespace sugarloop {

namespace {

template <typename T>
Routine Completion(CloudTask<T> task) {
    while (!task.IsCompleted()) co_await NextFrame{};
}

}  // namespace

std::string SocialController::FacebookId() const {
    const auto token = network ? network->CurrentAccessToken() : std::nullopt;
    return token ? token->userId : std::string();
}

CloudValue SocialController::CurrentUserRef() const {
    const std::optional<CloudObject> user = cloud->CurrentUser();
    return CloudUserRef{user ? user->ObjectId() : std::string(), {}};
}

CloudMap SocialController::OtherDataForCloud(const OtherData& value) const {
    CloudMap map;
    for (const auto& [key, text] : value) {
        // The moment of full lives is a date-time in the cloud, as other devices read it.
        if (auto moment = CalendarClock::ParseLocalText(text); key == "NextLifeTime" && moment) {
            map.emplace(key, CloudDate{*moment});
        } else {
            map.emplace(key, text);
        }
    }
    return map;
}

void SocialController::StartPendingSaves() {
    if (!loggedIn || !cloud->CurrentUser()) return;
    for (auto& [key, value] : std::exchange(pendingOtherData, {})) StartCoroutine(SaveUserOtherData(key, value));
    for (auto& [key, value] : std::exchange(pendingBoostData, {})) StartCoroutine(saveUserData(key, value));
    for (auto [level, score, stars] : std::exchange(pendingLevelData, {})) StartCoroutine(SaveScore(level, score, stars));
}

void SocialController::SaveNewPlayerData() {
    CloudObject record("playerdata");
    for (auto [key, count] : {std::pair{"Boost_4", BombCount}, {"Boost_0", ExtraMovesCount}, {"Boost_3", ExtraTimeCount},
                              {"Boost_6", HandCount}, {"Boost_5", Colorful_bombCount}, {"Boost_7", Random_colorCount},
                              {"Boost_1", PackagesCount}, {"Boost_2", StripesCount}, {"Gems_", GemsCount},
                              {"Lifes_", LifesCount}, {"UserLevels_", LevelCount}}) {
        record.Set(key, std::to_string(count));
    }
    record.Set("fbid", FacebookId());
    record.Set("userid", CurrentUserRef());
    record.Set("AdditionalData", OtherDataForCloud(InitScript::otherData));
    cloud->Save(record);
}

Routine SocialController::saveUserData(std::string key, std::string value) {
    CloudTask<std::vector<CloudObject>> find = cloud->Find(CloudQuery("playerdata").WhereEqualTo("userid", CurrentUserRef()));
    co_await Completion(find);
    for (CloudObject record : find.Result()) {
        record.Set(key, value);
        cloud->Save(record);
    }
}

Routine SocialController::SaveUserOtherData(std::string key, OtherData value) {
    CloudTask<std::vector<CloudObject>> find = cloud->Find(CloudQuery("playerdata").WhereEqualTo("userid", CurrentUserRef()));
    co_await Completion(find);
    if (find.IsFaulted()) co_return;
    if (find.Result().empty()) {
        SaveNewPlayerData();
        co_return;
    }
    for (CloudObject record : find.Result()) {
        record.Set(key, OtherDataForCloud(value));
        cloud->Save(record);
    }
}

Routine SocialController::SaveScore(int level, int score, int stars) {
    if (world().Prefs().GetInt(ProfileKeys::LevelNimboStatus(level)) == 0) {
        CloudTask<std::vector<CloudObject>> find =
            cloud->Find(CloudQuery("FBUserScore").WhereEqualTo("userid", CurrentUserRef()).WhereEqualTo("level", level));
        co_await Completion(find);
        std::vector<CloudTask<CloudObject>> saves;
        if (find.IsFaulted()) {
            spdlog::warn("social: the result of level {} could not be looked up: {}", level, find.Error());
        } else if (find.Result().empty()) {
            CloudObject record("FBUserScore");
            record.Set("userid", CurrentUserRef());
            record.Set("score", score);
            record.Set("level", level);
            record.Set("stars", stars);
            record.Set("fbID", FacebookId());
            saves.push_back(cloud->Save(record));
        } else {
            // The cloud keeps the best result.
            for (CloudObject record : find.Result()) {
                if (record.Get("score").AsInt().value_or(0) >= score) continue;
                record.Set("score", score);
                record.Set("stars", stars);
                saves.push_back(cloud->Save(record));
            }
        }
        for (const auto& save : saves) co_await Completion(save);
    }
    ++completedHits;
    if (UserUpdatedData::Instance) UserUpdatedData::Instance->SendSplitData(completedHits);
}

}  // namespace sugarloop
