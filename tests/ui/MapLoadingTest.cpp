/*
 * Checks the loading screen from its first frame until it destroys itself. LoadingProgress asks
 * its loadScene function for a LoadingTask, carries that task's progress into the text and the
 * mask, and permits the scene after a grace period unless told to load at once. The fixture
 * supplies a task whose progress the tests set by hand; the LoadingSteps test instead runs a real
 * list of steps through the screen MapBuilder builds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/LoadingData.h"
#include "ui/LoadingProgress.h"
#include "ui/LoadingSteps.h"
#include "ui/MapBuilder.h"

namespace sugarloop {
namespace {

// A scene load whose progress the test sets; like the engine's, it stops at 0.9 until allowed.
struct ScriptedLoad final : LoadingTask {
    struct State {
        float progress = 0;
        bool allowed = false;
        std::vector<std::string> scenes;
    };
    // The task is handed over as a unique_ptr, so its state is shared with the fixture, which sets
    // progress and reads allowed without holding the task.
    explicit ScriptedLoad(std::shared_ptr<State> state) : state(std::move(state)) {}
    float progress() const override { return state->progress; }
    bool isDone() const override { return state->progress >= 1; }
    void AllowSceneActivation() override { state->allowed = true; }
    std::shared_ptr<State> state;
};

class LoadingScreen : public ::testing::Test {
protected:
    LoadingScreen() {
        screen = &world.CreateObject("Loading");
        screenId = screen->Id();
        input = &world.CreateObject("EventSystem");
        inputId = input->Id();
        dummy = &world.CreateObject("DummyLoad", screen);
        dummy->SetActive(false);
        status = &world.CreateObject("Status", screen).AddComponent<Text>("");
        mask = &world.CreateObject("Mask", screen).AddComponent<Image>("loading_mask");
        loading = &screen->AddComponent<LoadingProgress>();
        loading->loadingStatus = status;
        loading->loadingMask = mask;
        loading->eventSys = input;
        loading->dummyLoad = dummy;
        loading->loadScene = [state = load](std::string_view scene) {
            state->scenes.emplace_back(scene);
            return std::make_unique<ScriptedLoad>(state);
        };
        world.Step(frame);
    }

    // The object is switched on only after LoadingData is attached, and that switch starts the
    // load: the caller finds the scene request recorded without a frame in between.
    void StartData() {
        GameObject& data = world.CreateObject("loadingDataCS");
        data.SetActive(false);
        data.AddComponent<LoadingData>();
        data.SetActive(true);
    }

    static constexpr float frame = 1.0f / 60;
    World world;
    std::shared_ptr<ScriptedLoad::State> load = std::make_shared<ScriptedLoad::State>();
    GameObject* screen = nullptr;
    GameObject* input = nullptr;
    // Read after the objects may be gone, so kept apart from them.
    ObjectId screenId;
    ObjectId inputId;
    GameObject* dummy = nullptr;
    Text* status = nullptr;
    Image* mask = nullptr;
    LoadingProgress* loading = nullptr;
};

TEST_F(LoadingScreen, ShowsWholePercentsUntilTheGameSceneIsIn) {
    EXPECT_EQ(LoadingProgress::Instance, loading);
    EXPECT_EQ(mask->fillAmount, 0);
    world.Advance(0.4f);
    EXPECT_FALSE(dummy->activeSelf());
    world.Advance(0.2f);
    EXPECT_TRUE(dummy->activeSelf()) << "half a second in";

    StartData();
    ASSERT_EQ(load->scenes, std::vector<std::string>{"game"});
    // 0.456 is 45.6 percent, so the text rounds it to 46 while the mask takes the fraction as it
    // is.
    load->progress = 0.456f;
    world.Step(frame);
    EXPECT_EQ(status->text, "Loading 46%");
    EXPECT_FLOAT_EQ(mask->fillAmount, 0.456f);
    EXPECT_FALSE(input->IsDestroyed()) << "the loading scene keeps its input below half";

    load->progress = 0.9f;
    // The 0.5 seconds here and the 0.6 below make 1.1, one check on each side of the one-second
    // grace. The input is looked up by its id because the object is gone by then and its pointer
    // cannot be used.
    world.Advance(0.5f);
    EXPECT_FALSE(load->allowed) << "a second of grace before the game scene may appear";
    EXPECT_TRUE(world.Resolve(inputId) == nullptr) << "from half way the game scene's input takes over";
    world.Advance(0.6f);
    EXPECT_TRUE(load->allowed);
    EXPECT_EQ(status->text, "Loading 90%");

    load->progress = 1;
    world.Step(frame);
    world.Step(frame);
    EXPECT_EQ(world.Resolve(screenId), nullptr) << "the loading screen removes itself";
    EXPECT_EQ(LoadingProgress::Instance, nullptr);
}

// Two frames, about 0.03 seconds, are enough here where the grace would take a second.
TEST_F(LoadingScreen, LoadingNextFrameSkipsTheGrace) {
    loading->doLoadNextFrame = true;
    StartData();
    load->progress = 0.9f;
    world.Step(frame);
    world.Step(frame);
    EXPECT_TRUE(load->allowed);
}

TEST(LoadingSteps, TheBuiltScreenRunsTheStepsShowsTheGameAndGoes) {
    World world;
    GameObject& canvas = world.CreateObject("CanvasGlobal");
    std::vector<std::string> log;
    std::vector<std::string> seen;
    LoadingProgress& loading = MapBuilder::BuildLoading(world, canvas, [&](std::string_view scene) {
        log.emplace_back(scene);
        std::vector<std::function<void()>> steps;
        for (const char* piece : {"board", "hud", "map", "panels"}) steps.emplace_back([&log, piece] { log.emplace_back(piece); });
        return std::make_unique<LoadingSteps>(std::move(steps), [&log] { log.emplace_back("shown"); });
    });
    const ObjectId screen = loading.gameObject().Id();
    const Text* status = canvas.Find("Loading/Status")->GetComponent<Text>();
    // One step runs per frame, each worth 0.9 / 4 = 0.225 of the progress, so the four frames
    // stand at 22.5, 45, 67.5 and 90 percent, shown as whole numbers. The text is read only in
    // this loop, while the screen still exists.
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(1.0f / 60);
        seen.push_back(status->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading 22%", "Loading 45%", "Loading 67%", "Loading 90%"}));
    EXPECT_EQ(log, (std::vector<std::string>{"game", "board", "hud", "map", "panels"})) << "nothing shown before the second of grace";
    world.Advance(1.2f);
    EXPECT_EQ(log.back(), "shown");
    EXPECT_EQ(world.Resolve(screen), nullptr);
}

TEST(LoadingPercent, RoundsHalvesToEven) {
    // 0.125 is exact in a float, so it gives exactly 12.5 and tells the rules apart: half to even
    // makes 12, half up would make 13.
    const std::vector<std::pair<float, int>> cases{{0.f, 0}, {0.456f, 46}, {0.125f, 12}, {0.135f, 14}, {0.899f, 90}, {1.f, 100}};
    for (const auto& [progress, percent] : cases) EXPECT_EQ(LoadingProgress::Percent(progress), percent) << progress;
}

}  // namespace
}  // namespace sugarloop
