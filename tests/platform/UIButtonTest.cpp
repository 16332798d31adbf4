/*
 * Checks how on-screen buttons and toggles answer the pointer, by running a small world with an
 * event system and a canvas and queuing presses and releases at canvas positions. Queued input
 * takes effect as the world steps, so a test queues, lets time pass, then looks at the outcome.
 * Button callbacks append their names to one shared list, so a single comparison shows which
 * buttons were clicked and in what order.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Toggle.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"

namespace sugarloop {
namespace {

// A canvas with one 200×100 button centred at (360, 640), and the pointer driven as a player would.
class UIButtonTest : public testing::Test {
protected:
    UIButtonTest() {
        world.CreateObject("EventSystem").AddComponent<UIEventSystem>();
        // AddButton parents its objects to this canvas, so it has to be set first.
        canvas = &world.CreateObject("Canvas");
        button = &AddButton("Play", 200, 100);
        world.Step(1 / 60.0f);
    }

    Button& AddButton(const char* name, float width, float height) {
        GameObject& object = world.CreateObject(name, canvas);
        object.AddComponent<RectTransform>(Vector3{0.5f, 0.5f}, width, height);
        auto& b = object.AddComponent<Button>();
        // The callback keeps the name pointer, not a copy of the text, so the name must live as
        // long as the button; the string literals passed here do.
        b.onClick = [this, name] { clicks.push_back(name); };
        return b;
    }

    // Both events are queued before any time passes; the 0.1 s that follow let the world work
    // through them before the caller checks.
    void Tap(Vector3 down, Vector3 up) {
        world.input.QueuePress(down.x, down.y);
        world.input.QueueRelease(up.x, up.y);
        world.Advance(0.1f);
    }

    World world;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UIButtonTest, ClickNeedsPressAndReleaseOverTheButton) {
    struct Case {
        Vector3 down, up;
        bool clicks;
    };
    // The button spans x 260 to 460 and y 590 to 690, with y growing downwards. So (265, 595) and
    // (454, 684) lie 5 and 6 pixels inside, while y 589 misses the top edge by one.
    const Case cases[] = {
        {{360, 640}, {360, 640}, true},
        {{265, 595}, {454, 684}, true},   // inside, near opposite corners
        {{360, 640}, {600, 640}, false},  // slid off before release
        {{600, 640}, {360, 640}, false},  // pressed beside, released on it
        {{359, 589}, {359, 589}, false},  // just above the top edge
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.down, c.up);
        EXPECT_EQ(c.clicks ? 1u : 0u, clicks.size()) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST_F(UIButtonTest, ShrinksWhileHeldAndRestoresOnRelease) {
    auto* rect = button->gameObject().GetComponent<RectTransform>();
    // Press and release are stepped separately, unlike in Tap, so that the held state can be seen
    // between them.
    world.input.QueuePress(360, 640);
    world.Step(1 / 60.0f);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(200 * button->pressedScale, rect->CanvasRect().width);
    world.input.QueueRelease(360, 640);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(200, rect->CanvasRect().width);
}

TEST_F(UIButtonTest, TopmostTargetTakesThePress) {
    // Drawn later, so on top of the play button where they overlap.
    AddButton("Close", 100, 100).gameObject().SetLocalPosition({80, 0});
    world.Step(1 / 60.0f);
    // Close is centred at (440, 640) and spans x 390 to 490. A tap at x 420 is over both buttons
    // and must reach Close alone; x 300 is over Play only.
    Tap({420, 640}, {420, 640});
    Tap({300, 640}, {300, 640});
    EXPECT_EQ((std::vector<std::string>{"Close", "Play"}), clicks);
}

TEST_F(UIButtonTest, BlockingImageOrInactiveOrNonInteractableButtonGetsNoClick) {
    Tap({360, 640}, {360, 640});
    ASSERT_EQ(1u, clicks.size());

    // Each obstacle is undone before the next is set up, so each tap meets just one reason to be
    // ignored. The count must stay at the 1 from the unobstructed tap above.
    button->interactable = false;
    Tap({360, 640}, {360, 640});
    button->interactable = true;
    button->gameObject().SetActive(false);
    Tap({360, 640}, {360, 640});
    button->gameObject().SetActive(true);

    // Created after the button, so it lies on top, and it has no Button of its own: it must take
    // the press without any click coming of it.
    GameObject& shade = world.CreateObject("Shade", canvas);
    shade.AddComponent<RectTransform>().Stretch();
    shade.AddComponent<Image>().raycastTarget = true;
    Tap({360, 640}, {360, 640});
    EXPECT_TRUE(UIEventSystem::Current->PressTakenByUI());
    EXPECT_EQ(1u, clicks.size());
}

TEST_F(UIButtonTest, ButtonDestroyedWhileHeldIsForgotten) {
    world.input.QueuePress(360, 640);
    world.Step(1 / 60.0f);
    // The button pointer dangles once the object is gone, so from here on the test looks only at
    // the click list.
    world.Destroy(button->gameObject());
    world.Step(1 / 60.0f);
    world.input.QueueRelease(360, 640);
    world.Advance(0.1f);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIButtonTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    GameObject& object = world.CreateObject("Music", canvas);
    object.AddComponent<RectTransform>(Vector3{0.5f, 0.1f}, 100, 100);
    GameObject& on = world.CreateObject("On", &object);
    GameObject& off = world.CreateObject("Off", &object);
    auto& toggle = object.AddComponent<Toggle>();
    toggle.graphic = &on;
    toggle.offGraphic = &off;
    std::vector<bool> changes;
    toggle.onValueChanged = [&changes](bool value) { changes.push_back(value); };
    world.Step(1 / 60.0f);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    // An anchor of (0.5, 0.1) on the 720×1280 canvas centres the toggle at (360, 128), clear of
    // the play button.
    Tap({360, 128}, {360, 128});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggle.SetIsOn(true);   // no change, no call
    toggle.SetIsOn(false, false);  // set from the saved setting, silently
    Tap({360, 128}, {360, 128});
    // The two entries come from the two taps. Had the silent set called back, the list would read
    // true, false, true.
    EXPECT_EQ((std::vector<bool>{true, true}), changes);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace sugarloop
