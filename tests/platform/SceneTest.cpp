/*
 * Checks the scene side of the platform layer: object lifecycle and update order, handles, lookup,
 * transforms, hit tests, animation, input, random numbers and resource texts. Most tests build a
 * small World, move it on with Step or Advance, and compare a log or a query with worked-out
 * values. Destruction takes effect at the end of a frame, so tests that look at its result step
 * the world after Destroy. Components that log keep a reference to the test's vector, which
 * therefore has to be declared before the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace sugarloop {
namespace {

// Logs each lifecycle callback as name:event, and each message under the message's own text.
// HandleMessage returns true for whatever it is sent, so animation events on the same object end
// up in the log too.
class Lifecycle : public Component {
public:
    Lifecycle(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Awake() override { log.push_back(name + ":awake"); }
    void OnEnable() override { log.push_back(name + ":enable"); }
    void Start() override { log.push_back(name + ":start"); }
    void OnDisable() override { log.push_back(name + ":disable"); }
    void OnDestroy() override { log.push_back(name + ":destroy"); }
    bool HandleMessage(std::string_view message) override {
        log.push_back(name + ":" + std::string(message));
        return true;
    }
    std::vector<std::string>& log;
    std::string name;
};

TEST(Scene, LifecycleOrderAcrossActivationAndDestruction) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& parent = world.CreateObject("parent");
    parent.SetActive(false);
    auto& child = world.CreateObject("child", &parent);
    // The child gets its component before the parent does, yet the parent must wake and start
    // first: the order comes from the hierarchy, not from when components were added.
    child.AddComponent<Lifecycle>(log, "child");
    parent.AddComponent<Lifecycle>(log, "parent");
    EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive parent";

    parent.SetActive(true);
    world.Step(0.01f);
    // The disable entries come from here. Destroying the already inactive tree adds no second
    // disable, only destroy, child before parent.
    parent.SetActive(false);
    world.Destroy(parent);
    world.Step(0.01f);

    const std::vector<std::string> expected{"parent:awake", "parent:enable", "child:awake", "child:enable",
                                            "parent:start", "child:start", "parent:disable", "child:disable",
                                            "child:destroy", "parent:destroy"};
    EXPECT_EQ(log, expected);
}

// Logs each Update; sleeps after it unless told to stay awake. `wakes` are woken in its Update.
class Sleeper : public Component {
public:
    Sleeper(std::vector<std::string>& log, std::string name, bool staysAwake = false)
        : log(log), name(std::move(name)), staysAwake(staysAwake) {}
    // Clearing `wakes` makes each wake-up a one-time act. The idle flag is set last, so a Sleeper
    // that doesn't stay awake goes back to sleep after every Update, however it was woken.
    void Update() override {
        log.push_back(name);
        for (Sleeper* other : wakes) other->Wake();
        wakes.clear();
        SetUpdateIdle(!staysAwake);
    }
    void Wake() { SetUpdateIdle(false); }
    std::vector<std::string>& log;
    std::string name;
    bool staysAwake;
    std::vector<Sleeper*> wakes;
};

TEST(Scene, AnIdleComponentWakesIntoItsOldPlaceInTheUpdateOrder) {
    std::vector<std::string> log;
    World world;
    auto& first = world.CreateObject("first").AddComponent<Sleeper>(log, "first");
    auto& waker = world.CreateObject("waker").AddComponent<Sleeper>(log, "waker", true);
    auto& last = world.CreateObject("last");
    // Two components on one object, the first going idle and the second not, show that a woken
    // component regains its place within its object as well as among objects.
    auto& lastIdle = last.AddComponent<Sleeper>(log, "last.idle");
    last.AddComponent<Sleeper>(log, "last.awake", true);
    world.Step(0.01f);
    // All four run once, since nothing is idle before its first Update; first and last.idle then
    // go to sleep.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "waker", "last.idle", "last.awake"}));

    // Woken during the pass: the one ahead is called in it, in its place before its neighbour;
    // the one already passed waits for the next frame.
    log.clear();
    waker.wakes = {&first, &lastIdle};
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"waker", "last.idle", "last.awake"}));
    log.clear();
    world.Step(0.01f);
    // first gets the frame it was woken for. last.idle already had its turn in the frame before
    // and sleeps again.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "waker", "last.awake"}));

    // Woken between frames, asleep while its object is inactive, back in its place after.
    log.clear();
    lastIdle.Wake();
    last.SetActive(false);
    world.Step(0.01f);
    last.SetActive(true);
    world.Step(0.01f);
    // Two frames in one log: waker alone while last is inactive, then waker, last.idle,
    // last.awake. The wake given before the deactivation is kept until the object returns.
    EXPECT_EQ(log, (std::vector<std::string>{"waker", "waker", "last.idle", "last.awake"}));
}

TEST(Scene, ShutdownDisablesAndDestroysEveryObjectInSceneOrder) {
    std::vector<std::string> log;
    World world;
    auto& profile = world.CreateObject("profile");
    profile.AddComponent<Lifecycle>(log, "profile");
    world.CreateObject("label", &profile).AddComponent<Lifecycle>(log, "label");
    auto& asleep = world.CreateObject("asleep");
    asleep.AddComponent<Lifecycle>(log, "asleep");
    world.Step(0.01f);
    asleep.SetActive(false);
    log.clear();

    world.Shutdown();
    // The roots go in creation order, each after its children, and every object is disabled and
    // destroyed before the next one's turn. asleep was disabled before the log was cleared, so
    // only its destroy shows.
    const std::vector<std::string> expected{"label:disable", "label:destroy", "profile:disable", "profile:destroy",
                                            "asleep:destroy"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(world.Objects().empty());
}

TEST(Scene, HandlesReadEmptyOnceTheObjectIsGoneEvenWhenTheSlotIsReused) {
    World world;
    auto& first = world.CreateObject("first");
    auto& collider = first.AddComponent<Collider2D>();
    Handle<GameObject> objectHandle(first);
    Handle<Collider2D> componentHandle(collider);
    world.Destroy(first);
    world.Step(0.01f);
    auto& second = world.CreateObject("second");
    // Makes sure the slot really is reused. A handle that compared slots alone would now resolve
    // to second, so the checks below would prove little without this.
    EXPECT_EQ(second.Id().slot, objectHandle.Id().slot);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
}

TEST(Scene, FindByNamePathAndTagSeesOnlyActiveObjects) {
    World world;
    auto& canvas = world.CreateObject("Canvas");
    auto& panel = world.CreateObject("Panel", &canvas);
    // Creates Image under Panel and Star1 under Image in one expression, giving the path
    // Canvas/Panel/Image/Star1.
    auto& star = world.CreateObject("Star1", &world.CreateObject("Image", &panel));
    star.tag = "Item";
    EXPECT_EQ(world.Find("Star1"), &star);
    EXPECT_EQ(world.Find("Canvas/Panel/Image/Star1"), &star);
    EXPECT_EQ(panel.Find("Image/Star1"), &star);
    EXPECT_EQ(world.FindGameObjectsWithTag("Item").size(), 1u);
    // Only the panel is switched off; Star1 drops out of the world's searches because an ancestor
    // is inactive.
    panel.SetActive(false);
    EXPECT_EQ(world.Find("Star1"), nullptr);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Item").empty());
    EXPECT_EQ(panel.Find("Image/Star1"), &star) << "a path below an object reaches inactive children";
    EXPECT_EQ(panel.Find("Image/Nope"), nullptr);
}

TEST(Scene, TransformsComposeThroughParents) {
    World world;
    auto& parent = world.CreateObject("p");
    parent.SetLocalPosition({1, 2, 0});
    parent.SetLocalScale({2, 2, 1});
    auto& child = world.CreateObject("c", &parent);
    child.SetLocalPosition({1, 0, -0.2f});
    // Parent position plus scaled local position: x is 1 + 2 * 1 = 3 and y is 2 + 2 * 0 = 2. The z
    // scale is 1, so z stays -0.2.
    EXPECT_FLOAT_EQ(child.Position().x, 3);
    EXPECT_FLOAT_EQ(child.Position().y, 2);
    EXPECT_FLOAT_EQ(child.Position().z, -0.2f);
    // Setting the world position solves for the local one: (5 - 1) / 2 = 2 and (4 - 2) / 2 = 1.
    child.SetPosition({5, 4, 0});
    EXPECT_FLOAT_EQ(child.localPosition().x, 2);
    EXPECT_FLOAT_EQ(child.localPosition().y, 1);
    // The local (2, 1) scales to (4, 2), a quarter turn counter-clockwise makes that (-2, 4), and
    // the parent's (1, 2) is added, giving (-1, 6).
    parent.SetLocalRotation(90);
    EXPECT_NEAR(child.Position().x, 1 - 2, 1e-5);
    EXPECT_NEAR(child.Position().y, 2 + 4, 1e-5);
}

TEST(Scene, ScreenToWorldAndHitTestFindTheNearestCollider) {
    World world;
    world.screenWidth = 720;
    world.screenHeight = 1280;
    auto& eye = world.CreateObject("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    // Half the visible height in world units: 16 units over 1280 pixels is 80 pixels per unit. The
    // point 80 right of and 160 above the centre is therefore (1, 2), with screen y growing
    // downwards.
    camera.orthographicSize = 8;
    EXPECT_EQ(world.MainCamera(), &camera);
    const Vector3 p = camera.ScreenToWorldPoint({360 + 80, 640 - 160, 0});
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint(p).x, 440);

    auto& cell = world.CreateObject("cell");
    cell.SetLocalPosition({1, 2, 0});
    cell.AddComponent<Collider2D>(1.2f, 1.2f);
    auto& piece = world.CreateObject("piece");
    piece.SetLocalPosition({1, 2, -0.2f});
    auto& pieceCollider = piece.AddComponent<Collider2D>(1.0f, 1.0f);
    // 0.4 from the shared centre is inside both boxes, whose half sizes are 0.5 and 0.6; the piece
    // wins with its lower z.
    EXPECT_EQ(world.OverlapPoint({1.4f, 2.4f, 0}), &pieceCollider);
    // 0.55 from the centre is outside the piece but still inside the cell.
    EXPECT_EQ(&world.OverlapPoint({1.55f, 2, 0})->gameObject(), &cell);
    EXPECT_EQ(world.OverlapPoint({3, 3, 0}), nullptr);
}

TEST(Scene, HitTestBreaksTiesByCreationAndSkipsWhatCannotBeHit) {
    World world;
    auto& older = world.CreateObject("older");
    auto& newer = world.CreateObject("newer");
    auto& newerCollider = newer.AddComponent<Collider2D>(2.0f, 2.0f);
    // Given its collider later, the older object still wins a tie, as it comes first in the scene.
    auto& olderCollider = older.AddComponent<Collider2D>(2.0f, 2.0f);
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f, 0}), &olderCollider);
    olderCollider.enabled = false;
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f, 0}), &newerCollider);
    olderCollider.enabled = true;
    older.SetActive(false);
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f, 0}), &newerCollider);
    older.SetActive(true);
    world.Destroy(older);
    // No Step has run since Destroy, so the object still exists; the hit test must leave it out
    // from the moment it is marked.
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f, 0}), &newerCollider) << "a piece on its way out is not hit";
    world.Step(0.01f);
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f, 0}), &newerCollider);
    // A moved parent carries its child's collider along.
    auto& holder = world.CreateObject("holder");
    auto& held = world.CreateObject("held", &holder).AddComponent<Collider2D>(1.0f, 1.0f);
    held.gameObject().SetLocalPosition({0, 0, -1});
    // Asked before the move as well as after, so a collider position remembered from this query
    // would show up as a miss below.
    EXPECT_EQ(world.OverlapPoint({5, 0, 0}), nullptr);
    holder.SetLocalPosition({5, 0, 0});
    EXPECT_EQ(world.OverlapPoint({5, 0, 0}), &held);
    world.Destroy(newer);
    world.Destroy(holder);
    world.Step(0.01f);
    EXPECT_EQ(world.OverlapPoint({5, 0, 0}), nullptr);
}

TEST(Scene, AnimatorPlaysClipsAndSendsTheirEvents) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    AnimatorController controller;
    controller.Add({"destroy", 0.5f, false, {{0.5f, "SetAnimationDestroyingFinished"}}});
    auto& piece = world.CreateObject("piece");
    piece.AddComponent<Lifecycle>(log, "piece");
    auto& animator = piece.AddComponent<Animator>(&controller);
    world.Step(0.01f);
    log.clear();
    animator.SetTrigger("destroy");
    // No clip has this name. The trigger must play nothing, yet still be counted for TriggerCount.
    animator.SetTrigger("unknown");
    animator.SetBool("package_idle", true);
    world.Advance(0.4f);
    EXPECT_TRUE(log.empty());
    // Brings the total to 0.6 s, past the event at 0.5 s. The event reaches Lifecycle on the same
    // object through HandleMessage and must be sent just once.
    world.Advance(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"piece:SetAnimationDestroyingFinished"});
    EXPECT_EQ(animator.TriggerCount("unknown"), 1);
    EXPECT_TRUE(animator.GetBool("package_idle"));
    // The clip stays at its end: 0.6 s of a 0.5 s clip reads 1, not 1.2.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
}

TEST(Scene, PositionClipFollowsItsCurvesAndRaisesTheEndEvent) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    auto& field = world.CreateObject("GameField");
    field.AddComponent<Lifecycle>(log, "field");
    auto& animation = field.AddComponent<Animation>();
    Animation::PositionClip clip;
    // The last x key is at 0.8 while the clip runs to 1, so x has to hold 0.05 for the rest.
    clip.x = AnimationCurve({{0, 15}, {0.7f, -0.2f}, {0.8f, 0.05f}});
    clip.y = AnimationCurve({{0, 3}, {1, 3}});
    clip.length = 1;
    clip.events.push_back({1, "EndAnimGamField"});
    animation.AddClip("appear", clip);
    world.Step(0.001f);
    log.clear();
    ASSERT_TRUE(animation.Play("appear"));
    // No Step since Play: the clip's first position must be applied at once, so the field is never
    // seen at its old place.
    EXPECT_FLOAT_EQ(field.localPosition().x, 15);
    // Frames of 0.05 s land on the key at 0.7 after 14 of them, where x is -0.2.
    world.Advance(0.7f, 0.05f);
    EXPECT_NEAR(field.localPosition().x, -0.2f, 1e-4);
    // Goes on to 1.05 s, just past the clip's length, so that an event placed exactly at the end
    // is raised too.
    world.Advance(0.35f, 0.05f);
    EXPECT_NEAR(field.localPosition().x, 0.05f, 1e-4);
    EXPECT_EQ(log, std::vector<std::string>{"field:EndAnimGamField"});
}

TEST(Scene, InputKeepsEveryPressAndReleaseAsItsOwnFrameEdge) {
    Input input;
    input.QueuePress(10, 20);
    input.QueueMove(30, 20);
    input.QueueRelease(30, 20);
    // All three events are queued before any frame begins. This frame takes the press and the
    // move, which puts the mouse at x 30, and leaves the release for the next, so a quick tap
    // shows both edges.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_FLOAT_EQ(input.mousePosition().x, 30);
    EXPECT_FALSE(input.GetMouseButtonUp());
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());
}

TEST(Scene, RandomDrawsStayInTheirRangesAndRepeatForASeed) {
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 4 is the highest value; the float range
        // below may return its upper bound.
        const int v = a.Range(0, 5);
        ASSERT_EQ(v, b.Range(0, 5));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        sawLow |= v == 0;
        sawHigh |= v == 4;
        const float f = a.Range(0.02f, 0.07f);
        // b repeats each draw of a, in the same order. Leaving one out would put the two
        // generators out of step and fail the comparison in the next round.
        b.Range(0.02f, 0.07f);
        ASSERT_GE(f, 0.02f);
        ASSERT_LE(f, 0.07f);
        const Vector3 d = a.InsideUnitCircle();
        b.InsideUnitCircle();
        ASSERT_LE(d.x * d.x + d.y * d.y, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(Scene, ResourcesFindLevelsByPathAndRefuseEscapes) {
    Resources resources;  // the shipped resources
    const std::filesystem::path levels = resources.Root() / "levels";
    const auto seven = resources.LoadText("Levels/7");
    ASSERT_TRUE(seven);
    // Read as binary so that the comparison covers the file's exact bytes, line endings included.
    std::ifstream file(levels / "7.txt", std::ios::binary);
    EXPECT_EQ(*seven, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    EXPECT_EQ(resources.FileFor("Levels/7", ".txt"), levels / "7.txt");

    // The top CMakeLists.txt lies two folders above the levels: a path that climbs to it is
    // refused although the file is there.
    ASSERT_TRUE(std::filesystem::exists(levels / ".." / ".." / "CMakeLists.txt"));
    EXPECT_FALSE(resources.LoadText("Levels/../../CMakeLists"));
    EXPECT_FALSE(resources.FileFor("Levels/../../CMakeLists", ".txt"));
    // The doubled slash adds an empty path part before the climb; this spelling must be refused as
    // well.
    EXPECT_FALSE(resources.LoadText("Levels//../../CMakeLists"));

    ASSERT_FALSE(std::filesystem::exists(levels / "404.txt"));
    EXPECT_FALSE(resources.LoadText("Levels/404"));
    // Served from memory: no file of this name is needed, and the text counts as a level in
    // NumberedTexts below.
    resources.SetText("Levels/900", "MODE 0\n");
    EXPECT_EQ(resources.LoadText("Levels/900"), "MODE 0\n");

    // Every level file by number, 2 before 10, and the one in memory.
    std::vector<int> expected{900};
    // Relies on every entry in the folder having a number for a name, as stoi throws on a name
    // that doesn't start with one. A 900 on disk would be listed twice here.
    for (const auto& entry : std::filesystem::directory_iterator(levels)) expected.push_back(std::stoi(entry.path().stem().string()));
    // Directory iteration has no set order, so the numbers are sorted before the comparison.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(resources.NumberedTexts("Levels"), expected);
}

}  // namespace
}  // namespace sugarloop
