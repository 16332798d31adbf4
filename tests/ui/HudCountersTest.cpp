/*
 * Checks the figures on the level screen: limit, score, stars, goals, popups and profile labels.
 * Each test starts a level from text, changes the level's state by a move or by setting it
 * directly, runs a frame and reads what the labels show. The frame is needed because the labels
 * follow the state and are not written by the change itself. Tests on time hold the level clock
 * with pauseTime while world time runs on, so a value set in Limit stays put. Sounds are counted
 * through the recorded audio, which is cleared first where the start of a level could add to it.
 */
#include "ui/HudFixture.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/UICanvas.h"

#include "platform/Image.h"
#include "player/ProfileKeys.h"
#include "ui/Counter_.h"

namespace sugarloop::testing {
namespace {

// A swap of (2,1) down with (2,2) lines up 0 0 0 across row 2.
constexpr const char* oneRun = "4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n";

TEST_F(Hud, AMoveCountsDownTheMovesAndShowsTheScoreOnLabelAndBar) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"));
    EXPECT_EQ(Shown(limitLabel), "20");
    EXPECT_EQ(Shown(scoreLabel), "0");
    EXPECT_FLOAT_EQ(At(scoreBar).GetComponent<Image>()->fillAmount, 0);
    Place(oneRun);
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    // The board has to come to rest before the labels are read, as falling pieces may still add to
    // the score.
    ASSERT_TRUE(board->Settle());
    Frame();
    EXPECT_EQ(Shown(limitLabel), "19");
    ASSERT_GT(level().Score, 0);
    EXPECT_EQ(Shown(scoreLabel), std::to_string(level().Score));
    // The bar is full at the third star. A score of 60 out of 300 fills 0.2 of it, and anything
    // above 300 stays at 1.
    EXPECT_FLOAT_EQ(At(scoreBar).GetComponent<Image>()->fillAmount, std::min(1.0f, level().Score / 300.0f));
}

// One row per state of the label. left is written straight into the level's Limit, so it need not
// be below the 90 the level starts with.
struct LimitCase {
    const char* name;
    int limitType;  // the level text's LIMIT kind: 0 moves, 1 seconds
    int left;
    const char* shown;
    bool red;
    float scale;
};

class LimitLabel : public Hud, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitLabel, ShowsWhatIsLeftAndTurnsRedNearTheEnd) {
    const LimitCase& c = GetParam();
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT " + std::to_string(c.limitType) + "/90\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    // Held still so that the level clock does not tick under the check.
    level().pauseTime = true;
    level().Limit = c.left;
    Frame();
    EXPECT_EQ(Shown(limitLabel), c.shown);
    const Text& label = *At(limitLabel).GetComponent<Text>();
    // Red and white differ in the fill and in the outline: as the fill loses its green, the
    // outline's green goes from 0.239 up to 1.
    EXPECT_NEAR(label.color.r, c.red ? 0.847f : 1.0f, 1e-4);
    EXPECT_NEAR(label.color.g, c.red ? 0.0f : 1.0f, 1e-4);
    EXPECT_NEAR(label.outlineColor.g, c.red ? 1.0f : 0.239f, 1e-4);
    // The clock text is drawn at 0.68 of full size, a count of moves at 1.
    EXPECT_FLOAT_EQ(At(limitLabel).localScale().x, c.scale);
}

// The rows sit at the turning points: 30 seconds is already red, and 6 moves is still white while
// 5 is red. For the clock, 75 seconds is 1 x 60 + 15 and reads 01:15. The name of each row becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, LimitLabel,
                         ::testing::Values(LimitCase{"TimeInWhite", 1, 75, "01:15", false, 0.68f},
                                           LimitCase{"LastHalfMinuteInRed", 1, 30, "00:30", true, 0.68f},
                                           LimitCase{"TenMinutes", 1, 600, "10:00", false, 0.68f},
                                           LimitCase{"SixMovesInWhite", 0, 6, "6", false, 1},
                                           LimitCase{"FiveMovesInRed", 0, 5, "5", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hud, LowMovesAlertSoundsOnceEachTimeTheMovesDropBelowSix) {
    StartLevel(OpenLevel(5, 5));
    world().RecordedAudio().Clear();
    // Each pair is the moves left and the alerts heard so far in total. Going from 6 to 5 sounds
    // once, 4 and 3 stay silent, and only rising to 8 arms it again for the next drop to 5.
    const std::pair<int, int> steps[] = {{6, 0}, {5, 1}, {4, 1}, {3, 1}, {8, 1}, {5, 2}};
    for (const auto& [moves, alerts] : steps) {
        level().Limit = moves;
        Frame();
        EXPECT_EQ(world().RecordedAudio().CountOf("alert"), alerts) << "at " << moves << " moves";
    }
}

TEST_F(Hud, TimeOutWarningSoundsOnEnteringTheLastHalfMinuteAndThenEveryThirtySeconds) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 1/90\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    level().pauseTime = true;
    world().RecordedAudio().Clear();
    level().Limit = 31;
    Frame();
    EXPECT_EQ(world().RecordedAudio().CountOf("timeOut"), 0);
    level().Limit = 30;
    Frame();
    EXPECT_EQ(world().RecordedAudio().CountOf("timeOut"), 1);
    // Limit stays at 30 throughout, so the repeat depends on world time: still one warning after
    // 29 seconds, a second one by 31.
    world().Advance(29);
    EXPECT_EQ(world().RecordedAudio().CountOf("timeOut"), 1);
    world().Advance(2);
    EXPECT_EQ(world().RecordedAudio().CountOf("timeOut"), 2);
}

TEST_F(Hud, StarMarkersStandAtTheThresholdsAndLightUpAsTheScorePasses) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\n"));
    const Rect bar = Drawn(scoreBar);
    const std::string markers = std::string(scoreBar) + "/Star";
    // The stars ride the bar inset by half a star: 1000 of 3000 is 33 % of that track, 2000 is
    // 66 %; the third star ends it, still on the bar.
    const float star = Drawn(markers + "3").width;
    // With a bar 300 wide and stars 20 wide, the track is 280 long and begins 10 in. The first
    // star then stands at 10 + 0.33 x 280 = 102.4, and the third at 290, where its right edge just
    // meets the bar's end.
    const Rect track{bar.x + star / 2, bar.y, bar.width - star, bar.height};
    EXPECT_NEAR(Drawn(markers + "1").Center().x, track.x + 0.33f * track.width, 0.01f);
    EXPECT_NEAR(Drawn(markers + "2").Center().x, track.x + 0.66f * track.width, 0.01f);
    EXPECT_NEAR(Drawn(markers + "3").Center().x, track.Right(), 0.01f);
    EXPECT_LE(Drawn(markers + "3").Right(), bar.Right());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Visible(markers + std::to_string(k) + "/Lit"));

    // 2500 lies between the second and third thresholds, so two stars light up and the bar fills
    // to 2500 / 3000, about 0.83.
    level().PopupScore(2500, {}, 0);
    Frame();
    EXPECT_TRUE(Visible(markers + "1/Lit"));
    EXPECT_TRUE(Visible(markers + "2/Lit"));
    EXPECT_FALSE(Visible(markers + "3/Lit"));
    EXPECT_NEAR(At(scoreBar).GetComponent<Image>()->fillAmount, 2500.0f / 3000, 1e-4);
    EXPECT_EQ(Shown(scoreLabel), "2500");
}

TEST_F(Hud, AScorePopupShowsTheNumberOverThePlaceItWasWonAndRisesAsItFades) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\n"));
    const Vector3 won{1.2f, -0.6f, 0};
    level().PopupScore(60, won, 2);
    Frame();
    GameObject* popup = world().Find("CanvasScore")->Find("PopupScore");
    ASSERT_NE(popup, nullptr);
    const auto* label = popup->GetComponent<Text>();
    EXPECT_TRUE(label->enabled);
    EXPECT_EQ(label->text, "60");
    // The expected place goes from world to screen through the camera, and from there to the
    // canvas. Height gets more tolerance than width because the popup moves vertically from the
    // start.
    const Vector3 over = UICanvas::ScreenToCanvas(world(), world().MainCamera()->WorldToScreenPoint(won));
    const Rect first = popup->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(first.Center().x, over.x, 0.5f);
    EXPECT_NEAR(first.Center().y, over.y, 4);
    const float alpha = label->color.a;
    world().Advance(0.2f);
    // Canvas y grows downwards, so rising means a smaller value.
    EXPECT_LT(popup->GetComponent<RectTransform>()->CanvasRect().Center().y, first.Center().y - 20) << "it rises";
    EXPECT_LT(label->color.a, alpha) << "and fades";
    EXPECT_NE(std::find(UICanvas::DrawOrder(world()).begin(), UICanvas::DrawOrder(world()).end(), popup),
              UICanvas::DrawOrder(world()).end())
        << "drawn with the UI";
}

TEST_F(Hud, MomentsOfFeedbackPopInAndAComplimentHidesItself) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\n"));
    const struct {
        const char* path;
        std::string shown;
        bool staysUp;
    } cases[] = {
        {"Canvas/Gratz/Fantastic", "Fantastic!", false},
        {"Canvas/NoMoreMatches/Title", "No more matches", false},
        {"Canvas/CompleteLabel/Title", "Goal reached!", true},
        {"Canvas/PreCompleteBanner/Title", "Sweet bonus!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Shown(c.path), c.shown);
        // A compliment is itself the object that is switched on, while the other paths name a
        // title whose parent is the banner.
        GameObject& moment = std::string_view(c.path).starts_with("Canvas/Gratz") ? At(c.path) : *At(c.path).Parent();
        moment.SetActive(true);
        Frame();
        // The first frame has to overshoot full size; half a second later it must be back at 1.
        EXPECT_GT(moment.localScale().x, 1.1f) << "it pops in";
        world().Advance(0.5f);
        EXPECT_NEAR(moment.localScale().x, 1, 0.01f) << "and settles";
        // Two seconds after it was shown, a passing message must have hidden itself, while the two
        // that mark the end of a level wait for someone else to close them.
        world().Advance(1.5f);
        EXPECT_EQ(moment.activeSelf(), c.staysUp);
        moment.SetActive(false);
    }
}

TEST_F(Hud, GoalCountsDropWhenThePiecesArriveAtTheGoalPanel) {
    StartLevel(OpenLevel(5, 5, "MODE 1\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\nCOLLECT COUNT 2\nCOLLECT ITEMS 1\n"));
    const char* icon = "Canvas/TopBar/Ingredients/Ingr1";
    const std::string count = std::string(icon) + "/TargetIngr1";
    EXPECT_TRUE(Visible(icon));
    EXPECT_FALSE(Visible("Canvas/TopBar/Ingredients/Ingr2"));
    EXPECT_EQ(At(icon).GetComponent<Image>()->sprite, "piece_0");
    EXPECT_EQ(Shown(count), "2");

    // Row 2 holds three pieces of the wanted kind for a goal of two, so the count has to stop at 0
    // and not go below it.
    Place("4 5 4 5 4\n5 4 5 4 5\n0 0 0 4 5\n5 4 5 4 5\n4 5 4 5 4\n");
    level().FindMatches();
    Frame();
    EXPECT_EQ(Shown(count), "2") << "the pieces are still flying";
    std::vector<std::string> seen{"2"};
    // Looks every step and notes each new text. The wait ends only when both the level's own count
    // and the label are at 0, or fails after 5 seconds.
    ASSERT_TRUE(world().AdvanceUntil([&] {
        if (Shown(count) != seen.back()) seen.push_back(Shown(count));
        return level().ingrCountTarget[0] == 0 && Shown(count) == "0";
    }, 5));
    EXPECT_EQ(seen.back(), "0");
    // The label can pass through 2, 1 and 0 at most; a fourth entry would mean it jumped back or
    // went past zero.
    EXPECT_LE(seen.size(), 3u);
}

TEST_F(Hud, ProfileAndLevelLabels) {
    StartLevel(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 150/200/300\n"));
    world().Prefs().SetInt(ProfileKeys::Score(1), 4321);
    profile->AddGems(37 - InitScript::Gems);
    // The object's name decides what a Counter_ shows, so each row creates a label under that
    // name. TargetScore is the first of the STARS values, 150.
    const struct {
        const char* name;
        std::string shown;
    } cases[] = {
        {"BestScore", "Best score:4321"}, {"Level", "Level: 1"}, {"gameLevel", "1"}, {"Gems", "37"},
        {"Lifes", std::to_string(InitScript::Lifes)}, {"TargetScore", "150"}, {"TargetDescription1", "Get 150 scores"},
    };
    for (const auto& c : cases) {
        GameObject& label = world().CreateObject(c.name, world().Find("Canvas"));
        label.AddComponent<Text>();
        // A scene text with the word that becomes the one-star score.
        label.AddComponent<Counter_>().descriptions[0] = "Get scores";
        // The text is filled in during the frame. For TargetDescription1 the 150 is put inside the
        // given words, turning "Get scores" into "Get 150 scores".
        Frame();
        EXPECT_EQ(label.GetComponent<Text>()->text, c.shown) << c.name;
    }
}

}  // namespace
}  // namespace sugarloop::testing
