/*
 * Checks when coroutines started on components resume, in what order, and what ends them early.
 * Routines and component callbacks write to one log, or bump a counter, while the test drives the
 * world by hand with Step or Advance and then compares. Where the log also holds Recorder's own
 * callbacks, a test clears, filters or counts entries rather than comparing everything. World's
 * routine count shows whether finished and stopped routines are really gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {
namespace {

// A component whose routines write what they see into a shared log.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log(log) {}

    void FixedUpdate() override { log.push_back(name + ":fixed"); }
    void Update() override { log.push_back(name + ":update"); }
    void LateUpdate() override { log.push_back(name + ":late"); }

    // Waits once in the way `kind` picks, then logs the tag; any value other than 0, 1 or 2 waits
    // zero seconds. The tag is taken by value so that the coroutine frame owns it across the wait.
    Routine WaitOnce(std::string tag, int kind) {
        switch (kind) {
            case 0: co_await NextFrame{}; break;
            case 1: co_await NextPhysicsStep{}; break;
            case 2: co_await EndOfFrame{}; break;
            default: co_await WaitSeconds{0}; break;
        }
        log.push_back(tag);
    }

    std::vector<std::string>& log;
    std::string name = "c";
};

TEST(Routine, ResumesInFrameOrderAndStartOrder) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& object = world.CreateObject("o");
    auto& c = object.AddComponent<Recorder>(log);
    world.Step(1.0f / 60);  // Start, so Update and FixedUpdate log from now on
    log.clear();

    c.StartCoroutine(c.WaitOnce("end", 2));
    c.StartCoroutine(c.WaitOnce("frameA", 0));
    c.StartCoroutine(c.WaitOnce("physics", 1));
    c.StartCoroutine(c.WaitOnce("frameB", 0));
    // The expected log holds a single c:fixed, so this frame length has to yield exactly one
    // physics step.
    world.Step(0.02f);

    // The routines were started as end, frameA, physics, frameB. The phase of the frame decides
    // first, and start order only settles frameA against frameB.
    const std::vector<std::string> expected{"c:fixed", "physics", "c:update", "frameA", "frameB", "c:late", "end"};
    EXPECT_EQ(log, expected);
}

// Routines due in the same frame resume in the order they were started, whatever their waits:
// seconds that ran out in between, the next frame, or a wait taken again; a stopped one never.
TEST(Routine, DueRoutinesResumeInStartOrderWhateverTheyWaitFor) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& c = world.CreateObject("o").AddComponent<Recorder>(log);
    auto& other = world.CreateObject("p").AddComponent<Component>();
    world.Step(1.0f / 60);
    log.clear();
    // These lambdas need a name: a coroutine reaches its captures through the closure object, so a
    // temporary lambda would be gone by the first resume.
    auto seconds = [&](std::string tag, float wait) -> Routine {
        co_await WaitSeconds{wait};
        log.push_back(tag);
        co_await WaitSeconds{wait};
        log.push_back(tag + " again");
    };
    auto frames = [&](std::string tag) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            log.push_back(tag);
        }
    };
    c.StartCoroutine(seconds("late", 0.05f));
    c.StartCoroutine(frames("frame"));
    other.StartCoroutine("stopped", seconds("stopped", 0.01f));
    c.StartCoroutine(seconds("soon", 0.01f));
    // Stopped while still in its first wait, so neither of its two log lines may appear.
    other.StopCoroutine("stopped");
    // Each 0.1 s frame outlasts both waits, 0.05 and 0.01. Frame one gives late, frame, soon;
    // frame two gives late again, frame, soon again; frame three has only the last turn of frame
    // left. The shorter wait of soon does not move it ahead of late.
    world.Step(0.1f);
    world.Step(0.1f);
    world.Step(0.1f);

    // Drops the Recorder's own callback entries and leaves what the routines wrote.
    std::erase_if(log, [](const std::string& entry) { return entry.starts_with("c:"); });
    const std::vector<std::string> expected{"late", "frame", "soon", "late again", "frame", "soon again", "frame"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routine, StartRunsSynchronouslyUntilFirstWait) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& c = world.CreateObject("o").AddComponent<Recorder>(log);
    auto body = [&]() -> Routine {
        log.push_back("before");
        co_await NextFrame{};
        log.push_back("after");
    };
    c.StartCoroutine(body());
    // No Step comes between the start and this check, so "before" can't have waited for a frame.
    EXPECT_EQ(log, std::vector<std::string>{"before"});
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeCallerContinues) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& c = world.CreateObject("o").AddComponent<Component>();
    auto inner = [&]() -> Routine {
        co_await WaitSeconds{0.5f};
        log.push_back("inner");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        log.push_back("outer");
    };
    c.StartCoroutine(outer());
    // 0.4 s is short of inner's 0.5 s wait; the next 0.2 s brings the total to 0.6 s, and both
    // lines must appear within that advance.
    world.Advance(0.4f);
    EXPECT_TRUE(log.empty());
    world.Advance(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routine, ScaledSecondsStopAtTimeScaleZeroButFramesGoOn) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& c = world.CreateObject("o").AddComponent<Recorder>(log);
    int frames = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++frames;
        }
    };
    c.StartCoroutine(c.WaitOnce("seconds", 3));  // WaitSeconds{0}: due at once
    world.Step(1.0f / 60);
    log.clear();
    c.StartCoroutine(counter());
    auto wait = [&]() -> Routine {
        co_await WaitSeconds{1};
        log.push_back("waited");
    };
    c.StartCoroutine(wait());

    world.clock.timeScale = 0;
    world.Advance(3);
    // 3 s at 60 frames a second: Advance counts unscaled time, so frames keep coming while scaled
    // seconds stand still.
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:fixed"), 0) << "no physics steps at time scale 0";
    EXPECT_EQ(std::count(log.begin(), log.end(), "waited"), 0);

    world.clock.timeScale = 1;
    // A little more than the second waited for, so rounding in the summed frame times cannot leave
    // the routine just short.
    world.Advance(1.05f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "waited"), 1);
}

TEST(Routine, OwnerDestroyedWhileWaitingEndsTheRoutine) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& object = world.CreateObject("o");
    auto& c = object.AddComponent<Recorder>(log);
    Handle<GameObject> handle(object);
    bool resumed = false;
    auto wait = [&]() -> Routine {
        co_await WaitSeconds{1};
        resumed = true;
    };
    c.StartCoroutine(wait());
    world.Destroy(object);
    EXPECT_TRUE(handle) << "destruction is deferred to the end of the frame";
    world.Step(1.0f / 60);
    EXPECT_FALSE(handle);
    // Runs well past the one-second wait, so a routine that had survived its owner would set
    // `resumed` here.
    world.Advance(2);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routine, RoutineThatDestroysItsOwnerFinishesItsStepSafely) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& object = world.CreateObject("o");
    auto& c = object.AddComponent<Recorder>(log);
    int steps = 0;
    auto selfDestruct = [&](GameObject& self) -> Routine {
        co_await NextFrame{};
        self.world().Destroy(self);
        // Still reached, as Destroy only takes effect at the end of the frame. The wait after it
        // is never resumed, which leaves steps at 1.
        ++steps;
        co_await NextFrame{};
        ++steps;
    };
    c.StartCoroutine(selfDestruct(object));
    world.Advance(0.2f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST(Routine, StopByNameStopsOnlyThatRoutineAndDeactivationStopsAll) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& object = world.CreateObject("o");
    auto& c = object.AddComponent<Recorder>(log);
    auto forever = [&](std::string tag) -> Routine {
        for (;;) {
            co_await NextFrame{};
            log.push_back(tag);
        }
    };
    c.StartCoroutine("a", forever("a"));
    c.StartCoroutine("b", forever("b"));
    world.Step(0.01f);
    c.StopCoroutine("a");
    EXPECT_FALSE(c.IsCoroutineRunning("a"));
    EXPECT_TRUE(c.IsCoroutineRunning("b"));
    log.clear();
    world.Step(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 1);

    object.SetActive(false);
    // Read without a Step in between: deactivation has to drop the routines at once, not at the
    // next frame.
    EXPECT_EQ(world.routines.Count(), 0u);
    c.StartCoroutine("c", forever("c"));
    EXPECT_EQ(world.routines.Count(), 0u) << "an inactive object starts no routine";
}

TEST(Routine, RoutineStoppingItselfByNameEndsAtItsNextWait) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& c = world.CreateObject("o").AddComponent<Recorder>(log);
    int after = 0;
    auto body = [&]() -> Routine {
        // Runs during the synchronous first part, before StartCoroutine has returned, so the stop
        // must already work on a routine that is still being started.
        c.StopCoroutine("self");
        ++after;  // the rest of this step still runs
        co_await NextFrame{};
        ++after;
    };
    c.StartCoroutine("self", body());
    world.Advance(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.routines.Count(), 0u);
}

}  // namespace
}  // namespace sugarloop
