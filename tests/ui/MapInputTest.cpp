/*
 * Drives the levels map with queued presses, moves and releases and checks what scrolls, what
 * stays put and which level opens. Show stores the stars, builds the scene and puts it on the map;
 * a Tap or Drag then feeds the input frame by frame, and the expectations read the content's
 * offset, the panels or the stored OpenLevel. LevelsMap::scrollingEnabled is static and outlives a
 * test, so the fixture's TearDown turns it back on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/UICanvas.h"
#include "ui/MapFixture.h"
#include "support/CaseName.h"

namespace sugarloop::testing {
namespace {

constexpr Vector3 middleOfScreen{360, 640, 0};

// Fourteen levels with stars unlock level 15, in the middle of 30, where neither end keeps it from
// the centre of the screen. The jump to -1e6 takes the map far away first, so the second check
// depends on CenterOnPlayer bringing it back.
TEST_F(MapScreen, OpensCentredOnThePlayerAsFarAsTheEndsAllow) {
    Show(30, std::vector<int>(14, 2));
    EXPECT_NEAR(ScreenPointOf(15).y, 640, 0.5f) << "level 15 is the highest unlocked";
    map->scroller.JumpTo(-1e6f);
    map->CenterOnPlayer();
    EXPECT_NEAR(ScreenPointOf(15).y, 640, 0.5f);
}

TEST_F(MapScreen, AThrowKeepsScrollingAfterReleaseThenStops) {
    Show(30);
    const float start = Offset();
    // Level 1 is near the bottom end; dragging down shows the levels above.
    Drag(middleOfScreen, 30, 6);
    const float released = Offset();
    EXPECT_GT(released, start + 100) << "the map follows the finger";
    world.Step(frame);
    const float coasting = Offset();
    EXPECT_GT(coasting, released) << "the map keeps moving after the release";
    world.Advance(3);
    const float settled = Offset();
    EXPECT_GT(settled, coasting);
    world.Advance(1);
    EXPECT_EQ(Offset(), settled) << "the throw dies out";
}

TEST_F(MapScreen, ScrollingStopsAtBothEnds) {
    Show(30);
    const float bottom = Offset();
    // Eight moves of -60 push the finger 480 pixels up, against the lower end. The comparison is
    // exact, so any overshoot has to be gone after the two seconds.
    Drag(middleOfScreen, -60, 8);
    world.Advance(2);
    EXPECT_EQ(Offset(), bottom) << "nothing lies below level 1";
    for (int throwCount = 0; throwCount < 6; ++throwCount) {
        // Each throw runs from y 100 to 100 + 7 x 150 = 1150, starting high to have room to pull
        // down. Six of them have to bring the map to its upper end.
        Drag({360, 100, 0}, 150, 7);
        world.Advance(0.5f);
    }
    EXPECT_EQ(Offset(), 0) << "the top of the map stays at the top of the screen";
    EXPECT_LT(ScreenPointOf(30).y, 640) << "the last level is in sight";
    EXPECT_GT(ScreenPointOf(30).y, 0);
}

TEST_F(MapScreen, TheSwitchHoldsTheMapStill) {
    Show(30);
    const float start = Offset();
    LevelsMap::scrollingEnabled = false;
    Drag(middleOfScreen, 30, 6);
    world.Advance(1);
    EXPECT_EQ(Offset(), start);

    // Switched off mid-throw, the map stops where it is.
    LevelsMap::scrollingEnabled = true;
    Drag(middleOfScreen, 30, 6);
    // The switch goes off right after the release, before another frame runs, so the throw still
    // has its speed and the flag alone has to stop it.
    LevelsMap::scrollingEnabled = false;
    const float stopped = Offset();
    world.Advance(1);
    EXPECT_EQ(Offset(), stopped);
}

// At 1280×720 the canvas is as wide as the window: meadow on both sides of the road, the bar's
// buttons at the window's edges, and a marker opens where it is drawn.
TEST_F(MapScreen, ALandscapeMapSpansTheWindowWithTheRoadDownItsMiddle) {
    world.screenWidth = UICanvas::WidthFor(1280, 720);
    Show(5, {3, 2});
    const float width = UICanvas::Width(world);
    // Starting left at the full width and right at 0 lets the first page replace both. If no page
    // matched, left would stay at the width and the check against 0 would fail.
    float left = width, right = 0;
    for (const GameObject* page : scene.canvas->Find("MapView/MapContent")->Children()) {
        if (page->name.rfind("Background1", 0) != 0) continue;
        const Rect drawn = page->GetComponent<RectTransform>()->CanvasRect();
        left = std::min(left, drawn.x), right = std::max(right, drawn.Right());
        EXPECT_EQ(Picture(*page), page->name == "Background1" ? "map_background" : "map_meadow") << page->name;
    }
    EXPECT_LE(left, 0);
    EXPECT_GE(right, width);
    for (int level = 1; level <= 5; ++level) {
        EXPECT_NEAR(ScreenPointOf(level).x, width / 2, RectTransform::ReferenceWidth / 2) << "level " << level << " on the road";
    }
    const auto drawn = [&](const char* path) { return scene.canvas->Find(path)->GetComponent<RectTransform>()->CanvasRect(); };
    EXPECT_LT(drawn("MapView/MapBar/LivesBox").x, 40);
    EXPECT_GT(drawn("MapView/MapBar/MenuButton").Right(), width - 40);
    Tap(ScreenPointOf(3));
    EXPECT_TRUE(Panel("MenuPlay")->activeSelf());
}

TEST_F(MapScreen, TappingAnUnlockedLevelOpensItsStartPanel) {
    Show(5, {3, 2});
    int startPanelEvents = 0;
    // The handler writes to a local count, so it is removed before the test ends; OnMenuPlay is
    // static and would otherwise keep a reference to a dead variable.
    const auto token = LevelManager::OnMenuPlay->Add([&] { ++startPanelEvents; });
    Tap(ScreenPointOf(3));
    LevelManager::OnMenuPlay->Remove(token);
    EXPECT_EQ(world.Prefs().GetInt("OpenLevel"), 3);
    EXPECT_EQ(scene.level->currentLevel, 3);
    EXPECT_TRUE(scene.level->levelLoaded);
    EXPECT_EQ(startPanelEvents, 1);
    EXPECT_TRUE(Panel("MenuPlay")->activeSelf());
    EXPECT_FALSE(LevelsMap::scrollingEnabled) << "the map holds still under the start panel";
}

TEST_F(MapScreen, ALevelThatCannotBeReadOpensAMessageInsteadOfItsStartPanel) {
    levelTexts[3] = "MODE 0\nSIZE 4/4\nLIMIT 0/20\nCOLOR LIMIT 5\n10 1x 10 10\n";
    Show(5, {3, 2});
    int startPanelEvents = 0;
    const auto token = LevelManager::OnMenuPlay->Add([&] { ++startPanelEvents; });
    Tap(ScreenPointOf(3));
    LevelManager::OnMenuPlay->Remove(token);
    EXPECT_FALSE(scene.level->levelLoaded);
    EXPECT_EQ(startPanelEvents, 0);
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf());
    EXPECT_TRUE(Panel("Message")->activeSelf());
    EXPECT_EQ(scene.level->gameStatus(), GameState::Map);
}

struct IgnoredTap {
    const char* why;
    int level;
    const char* openPanel;  // null: none
    bool dragged;
};

class MapIgnoredTap : public MapScreen, public ::testing::WithParamInterface<IgnoredTap> {};

TEST_P(MapIgnoredTap, SelectsNothing) {
    const IgnoredTap& c = GetParam();
    Show(5, {3, 2});
    if (c.openPanel) Panel(c.openPanel)->SetActive(true);
    const Vector3 at = ScreenPointOf(c.level);
    if (c.dragged) {
        // Starting 60 pixels above and moving 3 x 20 ends at the point where the marker stood at
        // the press, so only the movement in between tells this from a tap.
        Drag({at.x, at.y - 60, 0}, 20, 3);
    } else {
        Tap(at);
    }
    EXPECT_EQ(world.Prefs().GetInt("OpenLevel"), 0) << c.why;
    EXPECT_FALSE(Panel("MenuPlay")->activeSelf()) << c.why;
    EXPECT_TRUE(LevelsMap::scrollingEnabled) << c.why;
}

// With stars {3, 2} levels 1 to 3 are open. The panel and drag cases use level 2, so a lock cannot
// be what stops them.
INSTANTIATE_TEST_SUITE_P(Taps, MapIgnoredTap,
                         ::testing::Values(IgnoredTap{"level 4 is locked", 4, nullptr, false},
                                           IgnoredTap{"a global panel is open", 2, "LiveShop", false},
                                           IgnoredTap{"a drag that ends on a marker is no tap", 2, nullptr, true}),
                         [](const auto& info) { return CaseName(info.param.why); });

TEST_F(MapScreen, TheOpenStartPanelTakesNoSecondLevel) {
    Show(5, {3, 2});
    Tap(ScreenPointOf(2));
    ASSERT_EQ(world.Prefs().GetInt("OpenLevel"), 2);
    Tap(ScreenPointOf(1));
    EXPECT_EQ(world.Prefs().GetInt("OpenLevel"), 2);
    EXPECT_EQ(scene.level->currentLevel, 2);
}

}  // namespace
}  // namespace sugarloop::testing
