#include "ui/HudFixture.h"

#include "level/LevelManager.h"
#include "platform/Camera.h"
#include "platform/Letterbox.h"
#include "platform/UICanvas.h"

namespace sugarloop::testing {
namespace {

// A swap of (2,1) down with (2,2) lines up 0 0 0 across row 2.
constexpr const char* oneRun = "4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n";

// A 1280×720 window, played as the desktop game plays it: the canvas is as wide as the window,
// the board stands left of the column of bars, and presses land on what is drawn there.
class Landscape : public Hud {
protected:
    void StartLandscape() {
        StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"));
        // As the game frames it: room for a board of nine cells and a margin.
        world().MainCamera()->minimumWidth = 9 * level().squareWidth * level().GameField->localScale().x + 0.6f;
        portraitCell = board->ScreenPointOf(1, 0).x - board->ScreenPointOf(0, 0).x;
        world().screenWidth = UICanvas::WidthFor(1280, 720);
        world().screenHeight = static_cast<int>(RectTransform::ReferenceHeight);
        Frame();
    }

    Rect BoardOnScreen() const {
        const Vector3 first = board->ScreenPointOf(0, 0), last = board->ScreenPointOf(level().maxCols - 1, level().maxRows - 1);
        const float half = (board->ScreenPointOf(1, 0).x - first.x) / 2;
        return {first.x - half, first.y - half, last.x - first.x + 2 * half, last.y - first.y + 2 * half};
    }

    float portraitCell = 0;
};

TEST_F(Landscape, TheCanvasFillsTheWindowAndTheBoardStandsLeftOfTheBars) {
    StartLandscape();
    const float width = UICanvas::Width(world());
    const Letterbox fit(1280, 720, width, RectTransform::ReferenceHeight);
    EXPECT_NEAR(fit.Content().width, 1280, 1);
    EXPECT_NEAR(fit.Content().height, 720, 1);

    const Rect boardRect = BoardOnScreen();
    const Rect top = Drawn("Canvas/TopBar"), boosts = Drawn("Canvas/InGameBoosts");
    for (const Rect& bar : {top, boosts}) {
        EXPECT_GT(bar.x, boardRect.Right()) << "a bar beside the board, not over it";
        EXPECT_LE(bar.Right(), width);
        EXPECT_GE(bar.y, 0);
        EXPECT_LE(bar.Bottom(), RectTransform::ReferenceHeight);
    }
    EXPECT_LT(top.Bottom(), boosts.y) << "the bars one above the other";
    // A board of nine cells would fill most of the height and still stand clear of the column.
    const float cell = board->ScreenPointOf(1, 0).x - board->ScreenPointOf(0, 0).x;
    EXPECT_GT(cell, portraitCell * 1.2f) << "the board grows into the room landscape gives it";
    EXPECT_LT(boardRect.Center().x + 4.5f * cell, top.x);
    EXPECT_LT(9 * cell, 0.85f * RectTransform::ReferenceHeight);
    EXPECT_GT(9 * cell, 0.6f * RectTransform::ReferenceHeight);
    EXPECT_GT(boardRect.x, 0);
    EXPECT_GT(boardRect.y, 0);
    EXPECT_LT(boardRect.Bottom(), RectTransform::ReferenceHeight);
    // The moments shown over the board stand over its middle.
    EXPECT_NEAR(Drawn("Canvas/PrePlay").Center().x, boardRect.Center().x, 40);
}

TEST_F(Landscape, ADragOnTheDrawnBoardSwapsAndAPressOnTheDrawnPauseButtonPauses) {
    StartLandscape();
    Place(oneRun);
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(board->Settle());
    Frame();
    EXPECT_EQ(Shown(limitLabel), "19");
    EXPECT_GT(level().Score, 0);

    ASSERT_GT(Drawn("Canvas/TopBar/Pause").x, BoardOnScreen().Right());
    Tap("Canvas/TopBar/Pause");
    EXPECT_TRUE(Panel("MenuPause")->activeSelf()) << "the press reached the pause button where it is drawn";
}

TEST_F(Landscape, ThePortraitLayoutComesBackWhenTheWindowTurnsUpright) {
    StartLandscape();
    const Rect wide = Drawn("Canvas/TopBar");
    world().screenWidth = UICanvas::WidthFor(540, 960);
    Frame();
    const Rect upright = Drawn("Canvas/TopBar"), boosts = Drawn("Canvas/InGameBoosts");
    EXPECT_NE(upright.x, wide.x);
    EXPECT_NEAR(upright.Center().x, RectTransform::ReferenceWidth / 2, 1);
    EXPECT_NEAR(upright.y, 10, 1);
    EXPECT_NEAR(boosts.Bottom(), RectTransform::ReferenceHeight - 14, 1);
    EXPECT_FLOAT_EQ(world().MainCamera()->gameObject().localPosition().x, 0);
    EXPECT_NEAR(BoardOnScreen().Center().x, RectTransform::ReferenceWidth / 2, 40);
}

}  // namespace
}  // namespace sugarloop::testing
