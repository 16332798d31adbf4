#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/http/ParseCloudStore.h"
#include "platform/sqlite/SqliteCloudStore.h"
#include "player/BoostKey.h"
#include "player/ProfileKeys.h"
#include "social/CloudRecords.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"

namespace sugarloop {
namespace {

constexpr int ProfileLevel = 100;

// The cloud a run measures (argument 0: the embedded file in the folder; 1: the Parse Server that
// SUGARLOOP_PARSE_SETTINGS names, the line server/start prints); none, with the run skipped,
// when there is no such server.
std::unique_ptr<CloudStore> OpenCloud(benchmark::State& state, const std::filesystem::path& folder) {
    if (state.range(0) == 0) return std::make_unique<SqliteCloudStore>(folder / "cloud.sqlite");
    const char* fragment = std::getenv("SUGARLOOP_PARSE_SETTINGS");
    Settings settings = Settings::Parse(fragment != nullptr ? fragment : "{}");
    if (settings.cloudBackend != "parse") {
        state.SkipWithError("set SUGARLOOP_PARSE_SETTINGS to the line server/start prints");
        return nullptr;
    }
    return std::make_unique<ParseCloudStore>(settings.cloudServerUrl, settings.cloudAppId, 10.0);
}

template <typename T>
bool Await(const CloudTask<T>& task) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::microseconds{200});
    return !task.IsFaulted();
}

// A game scene with the uploads and the merge, over one cloud, and a player at level 100.
class SyncScene {
public:
    explicit SyncScene(CloudStore& cloud) : cloud(cloud) {
        social = &world.CreateObject("SocialController").AddComponent<SocialController>();
        social->cloud = &cloud;
        social->facebookUserId = "bench";
        merge = &world.CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
        PlayerPrefs& prefs = world.Prefs();
        prefs.SetInt(ProfileKeys::CurrentUnlockedLevel.name, ProfileLevel);
        for (int level = 1; level < ProfileLevel; ++level) {
            prefs.SetInt(ProfileKeys::Score(level), 1000 + level * 10);
            prefs.SetInt(ProfileKeys::LevelStars(level), 1 + level % 3);
        }
        for (BoostType type : StockedBoosts) prefs.SetInt(BoostKey(type), 3);
        world.Step(0.016f);
    }

    // A new cloud user with a player record, as a login leaves them; false when that failed.
    bool LogInNewPlayer() {
        static std::mt19937_64 random{std::random_device{}()};
        const auto login = cloud.LogIn({"anonymous", "bench-" + std::to_string(random()), {}, {}});
        if (!Await(login)) return false;
        userId = login.Result().ObjectId();
        social->SetLoggedIn(true);
        return Await(cloud.Save(CloudRecords::NewPlayerData({}, "bench", userId, {})));
    }

    // The upload after login, until every request has ended.
    void Upload() {
        merge->UpdateDataOnFbLogin();
        while (social->UploadsRunning() > 0) {
            world.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::microseconds{200});
        }
    }

    // The download of a full synchronisation and its merge into the profile.
    bool DownloadAndMerge() {
        Write(world.Prefs(), ProfileKeys::OnfirstLogin, 0);
        const auto record = cloud.Find(CloudRecords::PlayerDataOf(userId));
        if (!Await(record) || record.Result().empty()) return false;
        CloudRecords::ReadPlayerData(record.Result().front());
        const auto scores = cloud.Find(CloudRecords::LevelScoresOf(userId));
        if (!Await(scores)) return false;
        CloudRecords::ReadLevelResults(scores.Result());
        merge->GetBoosterdataFromServer(UserData::boosters, UserData::otherdata_Server);
        merge->GetLeveldataFromServer(UserData::levelStars, UserData::levelScores);
        return UserData::levelScores->size() == ProfileLevel;
    }

private:
    CloudStore& cloud;
    World world{1};
    ManualCalendarClock calendar{std::chrono::sys_days{std::chrono::year{2026} / 12 / 24}};
    SocialController* social = nullptr;
    UserUpdatedData* merge = nullptr;
    std::string userId;
};

std::filesystem::path ScratchFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "sugarloop-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return {};
    return folder;
}

// The upload after login of a player at level 100: 100 per-level rules (99 levels played and the
// unlocked one) and the inventory, each its own find and save, for a player new to the cloud.
void BM_CloudUploadAfterLogin(benchmark::State& state) {
    const std::filesystem::path folder = ScratchFolder();
    auto cloud = OpenCloud(state, folder);
    if (!cloud) return;
    SyncScene scene(*cloud);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = scene.LogInNewPlayer();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the login failed");
            break;
        }
        scene.Upload();
    }
    cloud.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_CloudUploadAfterLogin)->ArgName("parse")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The download of a full synchronisation (the player record, then 100 level records) and its
// merge into the profile.
void BM_CloudDownloadAndMerge(benchmark::State& state) {
    const std::filesystem::path folder = ScratchFolder();
    auto cloud = OpenCloud(state, folder);
    if (!cloud) return;
    SyncScene scene(*cloud);
    if (!scene.LogInNewPlayer()) {
        state.SkipWithError("the login failed");
        return;
    }
    scene.Upload();
    for (auto _ : state) {
        if (!scene.DownloadAndMerge()) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    cloud.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_CloudDownloadAndMerge)->ArgName("parse")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace sugarloop
