/*
 * Checks the arithmetic that places UI on screen: rectangles from anchors, pivots and parent
 * scale, the order in which canvas objects are drawn, and the fitting of the 720×1280 reference
 * area into a window. The layout tests build a small hierarchy in a fresh World and read the
 * result in canvas coordinates, with y growing downwards. Tables of cases drive the anchor and
 * letterbox tests, and both compare rectangles through the same helper.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Letterbox.h"
#include "platform/RectTransform.h"
#include "platform/UICanvas.h"
#include "platform/World.h"

namespace sugarloop {
namespace {

void ExpectRect(Rect expected, Rect actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

// The size is the span between the two anchors plus sizeDelta, so sizeDelta is the whole size when
// the anchors coincide and a margin when they are apart. The expected rectangle is in canvas
// coordinates, not relative to the panel.
struct AnchorCase {
    const char* name;
    Vector3 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;
};

class RectLayout : public testing::TestWithParam<AnchorCase> {};

// A child of a 400×200 panel whose top left sits at (100, 300) on the canvas.
TEST_P(RectLayout, PlacesChildInsideParent) {
    const AnchorCase& c = GetParam();
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    auto& panelRect = panel.AddComponent<RectTransform>(Vector3{0, 0}, 400.0f, 200.0f);
    // With anchor and pivot both at (0, 0) the local position is the top left corner itself. A
    // centre pivot would put that corner at (-100, 200) instead.
    panelRect.pivot = {0, 0};
    panel.SetLocalPosition({100, 300});
    GameObject& child = world.CreateObject("Child", &panel);
    auto& rect = child.AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.sizeDelta = c.sizeDelta;
    child.SetLocalPosition(c.position);
    ExpectRect(c.expected, rect.CanvasRect());
}

// The pivot point is the anchor point plus the position, and the corner lies pivot times size
// before it. CentredMoved: the panel's middle (300, 400) plus (10, -20) is (310, 380), less half
// of 100×50 gives (260, 355). Stretched: 400×200 less 20 each way is 380×180, which centred starts
// at (110, 310). The name of each case becomes part of the test name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    testing::Values(
        AnchorCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {}, {250, 375, 100, 50}},
        AnchorCase{"CentredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {260, 355, 100, 50}},
        AnchorCase{"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {80, 40}, {}, {100, 300, 80, 40}},
        AnchorCase{"BottomRightCorner", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {}, {420, 460, 80, 40}},
        AnchorCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {}, {110, 310, 380, 180}},
        AnchorCase{"TopBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {}, {100, 300, 400, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectLayoutScale, ParentScaleShrinksChildrenAboutParentPivot) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    panel.SetLocalScale({0.5f, 0.5f, 1});
    GameObject& corner = world.CreateObject("Corner", &panel);
    auto& rect = corner.AddComponent<RectTransform>(Vector3{0, 0}, 100.0f, 100.0f);
    rect.pivot = {0, 0};
    // The panel covers the canvas and shrinks towards the canvas centre (360, 640).
    ExpectRect({180, 320, 50, 50}, rect.CanvasRect());
    // The scale reported for the child is the one inherited from the panel, as the child sets none
    // itself.
    EXPECT_FLOAT_EQ(0.5f, rect.CanvasScale().x);
}

TEST(RectLayoutScale, ObjectWithoutRectAboveLiesOnTheCanvas) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& group = world.CreateObject("Group", &canvas);
    GameObject& label = world.CreateObject("Label", &group);
    auto& rect = label.AddComponent<RectTransform>(Vector3{0.5f, 0}, 200.0f, 60.0f);
    rect.pivot = {0.5f, 0};
    label.SetLocalPosition({0, 40});
    // The group has no rectangle, so the label's anchor is taken on the canvas: (360, 0) plus (0,
    // 40), less half the width of 200, gives (260, 40).
    ExpectRect({260, 40, 200, 60}, rect.CanvasRect());
}

TEST(UICanvasOrder, DrawsCanvasThenCanvasGlobalParentsFirstSkippingInactive) {
    World world;
    // Created before Canvas yet expected after it, so creation order does not decide between the
    // two roots.
    GameObject& global = world.CreateObject("CanvasGlobal");
    GameObject& popup = world.CreateObject("Popup", &global);
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& hud = world.CreateObject("Hud", &canvas);
    GameObject& score = world.CreateObject("Score", &hud);
    GameObject& hidden = world.CreateObject("Hidden", &canvas);
    // This child is not switched off itself; it must drop out of the order because its parent is
    // inactive.
    world.CreateObject("Child", &hidden);
    hidden.SetActive(false);
    GameObject& board = world.CreateObject("Board");
    const std::vector<GameObject*> expected{&canvas, &hud, &score, &global, &popup};
    EXPECT_EQ(expected, UICanvas::DrawOrder(world));
    EXPECT_TRUE(UICanvas::IsUI(score));
    EXPECT_FALSE(UICanvas::IsUI(board));
}

struct LetterboxCase {
    int windowWidth, windowHeight;
    Rect content;
};

class LetterboxFit : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxFit, KeepsShapeAndCentres) {
    const LetterboxCase& c = GetParam();
    // The smaller of the two window-to-reference ratios sets the scale, and the space left over is
    // split evenly. For 1000×960 the height decides: 960 / 1280 = 0.75, so the content is 540×960
    // and starts at x = (1000 - 540) / 2 = 230.
    const Letterbox box(c.windowWidth, c.windowHeight, 720, 1280);
    ExpectRect(c.content, box.Content());
    // Window pixels and reference pixels map back and forth.
    const Vector3 corner = box.WindowToReference(c.content.Right(), c.content.Bottom());
    EXPECT_NEAR(720, corner.x, 1e-3);
    EXPECT_NEAR(1280, corner.y, 1e-3);
    // Equal bars on opposite sides keep the reference centre on the window centre, whatever the
    // window's shape.
    const Vector3 middle = box.ReferenceToWindow(Vector3{360, 640, 0});
    EXPECT_NEAR(c.windowWidth / 2.0f, middle.x, 1e-3);
    EXPECT_NEAR(c.windowHeight / 2.0f, middle.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         testing::Values(LetterboxCase{540, 960, {0, 0, 540, 960}},
                                         LetterboxCase{720, 1280, {0, 0, 720, 1280}},
                                         // Too wide: bars left and right.
                                         LetterboxCase{1000, 960, {230, 0, 540, 960}},
                                         // Too tall: bars above and below.
                                         LetterboxCase{540, 1160, {0, 100, 540, 960}}),
                         [](const auto& info) {
                             // Built from the window size, which differs in each case, because
                             // test names within a suite must not repeat.
                             return "Window" + std::to_string(info.param.windowWidth) + "x" + std::to_string(info.param.windowHeight);
                         });

}  // namespace
}  // namespace sugarloop
