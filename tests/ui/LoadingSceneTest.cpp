/*
 * Drives a loading scene frame by frame until the game scene opens or fails, checking what is on
 * screen, which frame each piece of work ran in and how long it all took. Open creates the
 * LoadingScene with three steps and an opening callback, which write the frame number and their
 * name to a shared log. Frame then advances the world and gives the loading scene its turn, and
 * SecondsToOpen repeats that. Open has to be called before either of them, since the loading scene
 * does not exist until then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/ManualCalendarClock.h"
#include "platform/RecordingNotifications.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "scene/BoardScene.h"
#include "support/BoardFixture.h"
#include "ui/LoadingProgress.h"
#include "ui/LoadingScene.h"

namespace sugarloop::testing {
namespace {

// The game as it opens: the loading scene first, the pieces of the load one a frame, then the
// game scene with its profile. Frames run as the desktop game runs them: a step, then the
// loading scene's turn between frames.
class GameOpening : public ::testing::Test {
protected:
    GameOpening() : calendar(std::chrono::sys_days{std::chrono::year{2026} / 12 / 23}) {
        world.resources.SetRoot(std::filesystem::temp_directory_path() / "sugarloop-loading-test-no-resources");
        world.resources.SetText("Levels/1", OpenLevel(6, 6));
    }

    // The second argument is what the opening callback returns: true lets the load end in
    // Stage::Open, false in Stage::Failed. The callback builds the board scene in both cases.
    void Open(bool loadNextFrame, bool opens = true) {
        std::vector<std::function<void()>> steps;
        for (const char* piece : {"store", "sound", "services"}) {
            // The frame count is read when the step runs, not when it is queued, so the log shows
            // the frame in which the work was done.
            steps.emplace_back([this, piece] { log.push_back(std::to_string(frames) + " " + piece); });
        }
        loading = std::make_unique<LoadingScene>(
            world, std::move(steps),
            [this, opens] {
                log.push_back(std::to_string(frames) + " open");
                scene = BoardScene::Build(world);
                world.CreateObject("InitScript").AddComponent<InitScript>(calendar, notifications);
                return opens;
            },
            loadNextFrame);
    }

    LoadingScene::Stage Frame() {
        // Counting before the step makes the first frame number 1, as in "1 store".
        ++frames;
        world.Step(frame);
        return loading->AfterFrame();
    }

    // Game seconds until the loading scene is done, or a large number when it never is.
    float SecondsToOpen() {
        // The cap of 600 frames, ten game seconds, keeps a load that never ends from hanging the
        // test. A failed load also ends the wait, because any stage other than Loading does.
        while (frames < 600) {
            if (Frame() != LoadingScene::Stage::Loading) return static_cast<float>(frames) * frame;
        }
        return 1e9f;
    }

    static constexpr float frame = 1.0f / 60;
    World world;
    ManualCalendarClock calendar;
    RecordingNotifications notifications;
    // Empty until Open. It is declared after the world it was given, so it is destroyed before
    // that world.
    std::unique_ptr<LoadingScene> loading;
    BoardScene scene;
    std::vector<std::string> log;
    // Frames begun; the pieces of the load log the frame they ran in.
    int frames = 0;
};

TEST_F(GameOpening, TheLoadingScreenComesFirstAndGivesWayToTheMainMenu) {
    Open(true);
    ASSERT_NE(world.Find("Canvas/Loading"), nullptr);
    EXPECT_NE(world.Find("Canvas/Loading/LoadingImage"), nullptr) << "the picture shows as loading starts";
    std::vector<std::string> seen;
    // The status is read before each frame: "0" before frame 1, then 30, 60 and 100 percent after
    // the three pieces. Frame 4 opens the game scene and ends the loop, which gives four texts and
    // four log entries.
    while (frames < 10 && loading->stage() == LoadingScene::Stage::Loading) {
        if (const GameObject* status = world.Find("Canvas/Loading/Status")) seen.push_back(status->GetComponent<Text>()->text);
        EXPECT_EQ(world.Find("CanvasGlobal"), nullptr) << "no game scene during loading, frame " << frames;
        Frame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "Loading 30%", "Loading 60%", "Loading 100%"}));
    EXPECT_EQ(log, (std::vector<std::string>{"1 store", "2 sound", "3 services", "4 open"}));
    ASSERT_EQ(loading->stage(), LoadingScene::Stage::Open);

    // The loading scene's objects are checked one frame after the opening. Both scenes have an
    // object named Canvas, so the look-up must now find the game's.
    Frame();
    EXPECT_EQ(LoadingProgress::Instance, nullptr);
    EXPECT_EQ(world.Find("Canvas"), scene.canvas) << "the only canvas of that name is the game's";
    EXPECT_EQ(world.Find("EventSystem"), nullptr) << "the loading scene's input object is gone";
    const GameObject* menu = world.Find("CanvasGlobal/MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(scene.level->gameStatus(), GameState::MainMenu);
}

struct Grace {
    bool loadNextFrame;
    // Game seconds between which the game scene comes in.
    float earliest;
    float latest;
};

class GameOpeningGrace : public GameOpening, public ::testing::WithParamInterface<Grace> {};

TEST_P(GameOpeningGrace, TheSecondOfGraceIsKeptUnlessLoadingNextFrame) {
    Open(GetParam().loadNextFrame);
    const float seconds = SecondsToOpen();
    EXPECT_GT(seconds, GetParam().earliest);
    EXPECT_LT(seconds, GetParam().latest);
}

// Without the grace the load takes four frames, 4/60 or about 0.067 s, which lies between 0.05 and
// 0.1.
INSTANTIATE_TEST_SUITE_P(LoadNextFrame, GameOpeningGrace, ::testing::Values(Grace{true, 0.05f, 0.1f}, Grace{false, 1.0f, 1.2f}),
                         [](const auto& info) { return info.param.loadNextFrame ? "LoadingNextFrame" : "AfterTheSecondOfGrace"; });

TEST_F(GameOpening, OnlyTheFramesThatShowTheLoadsProgressHurry) {
    Open(false);
    // What each frame showed, and whether the next may come at once.
    std::vector<std::string> hurried, waited;
    // Each frame's text goes into the list that Hurrying chooses after that frame, and
    // neighbouring repeats are dropped. The frame that opens the game scene ends the loop and is
    // not recorded.
    while (frames < 600 && Frame() == LoadingScene::Stage::Loading) {
        const GameObject* status = world.Find("Canvas/Loading/Status");
        const std::string shown = status ? status->GetComponent<Text>()->text : "gone";
        auto& into = loading->Hurrying() ? hurried : waited;
        if (into.empty() || into.back() != shown) into.push_back(shown);
    }
    EXPECT_EQ(hurried, (std::vector<std::string>{"Loading 30%", "Loading 60%", "Loading 100%"}));
    EXPECT_EQ(waited, (std::vector<std::string>{"Loading 90%"})) << "the second of grace keeps its pace";
    EXPECT_FALSE(loading->Hurrying()) << "the game scene runs at its own pace";
}

TEST_F(GameOpening, AGameSceneThatCannotOpenEndsTheLoadOnce) {
    Open(true, false);
    EXPECT_EQ(SecondsToOpen(), 4 * frame);
    EXPECT_EQ(loading->stage(), LoadingScene::Stage::Failed);
    // One more frame must not call the callback again: a second try would log "5 open" as the last
    // entry.
    EXPECT_EQ(Frame(), LoadingScene::Stage::Failed);
    EXPECT_EQ(log.back(), "4 open");
    EXPECT_EQ(std::count(log.begin(), log.end(), "4 open"), 1);
}

}  // namespace
}  // namespace sugarloop::testing
