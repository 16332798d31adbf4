/*
 * Plays levels through their states and checks what each change brings: winning, failing and going
 * on, pausing, the clock, stored results, panels, sounds, the back key and the map camera. Most
 * tests start a level through the fixture, often place a known board, then swipe or set a state
 * and let game time run until a state is reached or the board settles. Results are read from the
 * level, the preferences, the recorded audio and the scene objects. The win and lose events are
 * static, so a test that listens to one removes its listener again.
 */
#include "level/LevelPlayFixture.h"

#include <cctype>

#include "level/EventsListener.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "player/ProfileKeys.h"
#include "scene/LevelSimulation.h"
#include "ui/ProgressBarScript.h"

namespace sugarloop::testing {
namespace {

// 5×5 of plain cells except a block at (1,2).
std::string BlocksLevel(int moves, int star1 = 10) {
    // The first star defaults to 10 points, within reach of a single line. The other two, at
    // 100000 and 200000, keep a short game below three stars.
    return LevelText({"10 10 10 10 10", "10 10 10 10 10", "10 20 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
                     "MODE 3\nLIMIT 0/" + std::to_string(moves) + "\nCOLOR LIMIT 6\nSTARS " + std::to_string(star1) + "/100000/200000\n");
}

// A swap of (2,1) down with (2,2) lines up 0 0 0 across row 2, over the block.
constexpr const char* blockRun = "4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n";

TEST_F(LevelPlay, MeetingTheGoalWithMovesLeftWinsAndStoresTheResult) {
    Start(BlocksLevel(8));
    Place(blockRun);
    // Cleared first, so the stars read after the win must have been written by this win.
    world().Prefs().SetInt(ProfileKeys::LevelStars(1), 0);
    // Starting the level took a life.
    InitScript::Lifes = InitScript::FullLifes - 1;
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(RunUntil(GameState::PreWinAnimations, 10));
    // Moves left are dropped at once.
    EXPECT_EQ(level().Limit, 0);
    EXPECT_EQ(level().TargetBlocks, 0);
    // The goal-reached moment sounds as its banner shows; the bonus banner's sound waits for it.
    world().Advance(0.02f);
    GameObject* label = world().Find("Canvas/CompleteLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(world().RecordedAudio().CountOf("goalReached"), 1);
    EXPECT_EQ(world().RecordedAudio().CountOf("bonusBanner"), 0);
    // The animations before Win play out in game time, hence the longer wait.
    ASSERT_TRUE(RunUntil(GameState::Win, 60));
    EXPECT_EQ(world().RecordedAudio().CountOf("goalReached"), 1);
    EXPECT_EQ(world().RecordedAudio().CountOf("bonusBanner"), 1);
    EXPECT_TRUE(Panel("MenuComplete")->activeSelf());
    EXPECT_GE(level().stars, 1);
    EXPECT_EQ(world().Prefs().GetInt(ProfileKeys::LevelStars(1), 0), level().stars);
    EXPECT_EQ(world().Prefs().GetInt(ProfileKeys::Score(1), 0), level().Score);
    // The win bonus gives it back.
    EXPECT_EQ(InitScript::Lifes, InitScript::FullLifes);
}

TEST_F(LevelPlay, ALongCascadeShowsAComboWordWithTheWordsOwnSound) {
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 0/5\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    Place(blockRun);
    // Drops the sounds of the level start, so that the count below belongs to this cascade.
    world().RecordedAudio().Clear();
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    // Stands in for two more cascades once the pieces are falling.
    world().Advance(0.5f);
    // Set while the board is still moving, so the count is in place when the cascade ends.
    level().combo = 3;
    ASSERT_TRUE(board->Settle());
    std::vector<std::string> shown;
    for (const Handle<GameObject>& word : level().gratzWords) {
        if (word.Get() && word.Get()->activeSelf()) shown.push_back(word.Get()->name);
    }
    ASSERT_EQ(shown.size(), 1u);
    // The clip is named after the word's object with a small first letter: an object Abc needs the
    // clip abc.
    std::string clip = shown.front();
    clip.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(clip.front())));
    EXPECT_EQ(world().RecordedAudio().CountOf(clip), 1);
}

TEST_F(LevelPlay, ScoreLevelIsDecidedOnlyByItsLastMove) {
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 0/2\nCOLOR LIMIT 6\nSTARS 10/100000/200000\n"));
    // After the swap row 2 reads 4 0 0 0 4, a line of three that uses one of the two moves.
    Place("4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(board->Settle());
    EXPECT_GE(level().Score, 10);
    // The first star is already earned, but one move is left. Unlike a blocks level, a score level
    // plays on.
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    EXPECT_EQ(level().Limit, 1);
    // The refill has changed the board, so the last move is searched for instead of written down.
    const auto move = LevelSimulation::ChooseMove(*board);
    ASSERT_TRUE(move);
    board->Swipe(move->col, move->row, move->direction);
    // The last move is spent with the score above the first star, which makes it a win.
    EXPECT_TRUE(RunUntil(GameState::PreWinAnimations, 10));
}

TEST_F(LevelPlay, RunningOutOffersToGoOnAndThenEnds) {
    // One move cannot reach 100000 points, so the level has to run out.
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 0/1\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    Place("4 5 4 5 4\n5 4 0 4 5\n4 0 5 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(RunUntil(GameState::PreFailed, 10));
    EXPECT_TRUE(Panel("PreFailed")->activeSelf());
    level().ContinueAfterFailure();
    EXPECT_EQ(level().gameStatus(), GameState::Playing);
    // The limit stood at 0, so going on leaves exactly the extra moves.
    EXPECT_EQ(level().Limit, level().ExtraFailedMoves);

    int lost = 0;
    const auto token = LevelManager::OnLose->Add([&] { ++lost; });
    level().gameStatus(GameState::GameOver);
    // Entering a state it is already in is not ignored: the lose event is raised again, which
    // gives the count of 2 below.
    level().gameStatus(GameState::GameOver);
    // The listener refers to a local counter, so it must be gone before the test returns.
    LevelManager::OnLose->Remove(token);
    EXPECT_TRUE(Panel("MenuFailed")->activeSelf());
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(level().adType, AD_TYPE::FAIL);
    EXPECT_TRUE(level().goAdOnce);
    // Nothing is stored for a failed level.
    EXPECT_FALSE(world().Prefs().HasKey(ProfileKeys::Score(1)));
}

TEST_F(LevelPlay, ClockCountsOnlyWhilePlayingAndTheShopIsClosed) {
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 1/20\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\n"));
    // The slide-in took about a second of the clock already.
    const int atStart = level().Limit;
    world().Advance(3);
    // The limit holds whole seconds, so three seconds of play may show as a drop of 2, 3 or 4.
    EXPECT_NEAR(level().Limit, atStart - 3, 1);
    level().gameStatus(GameState::Pause);
    const int paused = level().Limit;
    world().Advance(5);
    EXPECT_EQ(level().Limit, paused);
    level().gameStatus(GameState::Playing);
    // This flag stops the countdown although the state is Playing, so both conditions are tested
    // apart.
    level().pauseTime = true;
    world().Advance(5);
    EXPECT_EQ(level().Limit, paused);
    level().pauseTime = false;
    // At most 20 seconds are left on the clock, so a wait of 30 is enough.
    ASSERT_TRUE(RunUntil(GameState::PreFailed, 30));
    EXPECT_EQ(level().Limit, 0);
    level().ContinueAfterFailure();
    EXPECT_EQ(level().Limit, level().ExtraFailedSecs);
}

TEST_F(LevelPlay, StarsAndTheScoreBar) {
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1000/2000/3000\n"));
    world().RecordedAudio().Clear();
    // One score of 2500 passes the stars at 1000 and 2000 together, and each of them sounds.
    level().PopupScore(2500, {}, 0);
    EXPECT_EQ(level().stars, 2);
    EXPECT_EQ(world().RecordedAudio().CountOf("getStarIngr"), 2);
    const GameObject* bar = world().Find("Canvas")->Find("TopBar/ScoreBarFrame/ScoreBar");
    // The bar is measured against the third star: 2500 / 3000 is about 0.8333.
    EXPECT_NEAR(bar->GetComponent<ProgressBarScript>()->fraction, 0.8333f, 1e-4);
    // The total of 2510 passes no further star.
    level().PopupScore(10, {}, 0);
    EXPECT_EQ(world().RecordedAudio().CountOf("getStarIngr"), 2) << "each star sounds once";
}

TEST_F(LevelPlay, StoredStarsAndScoreNeverDecrease) {
    Start(BlocksLevel(8));
    // Stored values better than this short game can reach; a win that simply overwrote them would
    // lower both.
    world().Prefs().SetInt(ProfileKeys::LevelStars(1), 3);
    world().Prefs().SetInt(ProfileKeys::Score(1), 999999);
    Place(blockRun);
    ASSERT_TRUE(board->Swipe(2, 1, SwipeDirection::Down));
    ASSERT_TRUE(RunUntil(GameState::Win, 60));
    // Confirms that this game really did worse, without which the checks on stored stars would
    // prove nothing.
    EXPECT_LT(level().stars, 3);
    EXPECT_EQ(world().Prefs().GetInt(ProfileKeys::LevelStars(1), 0), 3);
    EXPECT_EQ(world().Prefs().GetInt(ProfileKeys::Score(1), 0), 999999);
}

TEST_F(LevelPlay, WinEnteredTwiceReportsOnce) {
    Start(OpenLevel(5, 5));
    const int before = InitScript::rateUsCounter;
    int wins = 0;
    const auto token = LevelManager::OnWin->Add([&] { ++wins; });
    level().gameStatus(GameState::Win);
    // The second entry raises the win event again but leaves the rating counter alone, so
    // listeners may run twice for one win while the counter moves by one.
    level().gameStatus(GameState::Win);
    LevelManager::OnWin->Remove(token);
    EXPECT_EQ(InitScript::rateUsCounter, before + 1);
    EXPECT_EQ(wins, 2);
}

TEST_F(LevelPlay, CollectSlotsOfOneColourMerge) {
    Start(OpenLevel(5, 5, "MODE 1\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 1/2/3\nCOLLECT COUNT 5/5\nCOLLECT ITEMS 1/1\n"));
    // Both slots ask for the same colour, so 5 + 5 lands in the first. The second is left with 0
    // and its icon is hidden.
    EXPECT_EQ(level().ingrCountTarget[0], 10);
    EXPECT_EQ(level().ingrCountTarget[1], 0);
    EXPECT_TRUE(level().ingrObject->activeSelf());
    EXPECT_FALSE(level().ingrObject->Find("Ingr2")->activeSelf());
}

TEST_F(LevelPlay, CollectCountsPlainPiecesOnArrivalAndStopsAtZero) {
    Start(OpenLevel(5, 5, "MODE 1\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100000/200000/300000\nCOLLECT COUNT 2\nCOLLECT ITEMS 1\n"));
    // Four pieces of colour 0 in a row, one of them striped: the stripe does not count.
    Place("4 5 4 5 4\n5 4 5 4 5\n0 0 0v 0 5\n5 4 5 4 5\n4 5 4 5 4\n");
    // The line is already on the board, so the match search is started directly, without a swipe.
    level().FindMatches();
    ASSERT_TRUE(world().AdvanceUntil([&] { return level().ingrCountTarget[0] == 0; }, 5));
    // Reaching 0 is not the end: three plain pieces are on their way for a target of 2. Settling
    // lets the last one arrive, and the target must not go to -1.
    ASSERT_TRUE(board->Settle());
    EXPECT_EQ(level().ingrCountTarget[0], 0);
}

TEST_F(LevelPlay, BackKeyOpensPauseOrClosesTheShop) {
    Start(OpenLevel(5, 5));
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_TRUE(Panel("MenuPause")->activeSelf());
    Panel("MenuPause")->SetActive(false);
    Panel("BoostShop")->SetActive(true);
    // Together with the open panel this is the state that pressing an empty booster leaves behind.
    level().dragBlocked = true;
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_FALSE(Panel("BoostShop")->activeSelf());
    EXPECT_FALSE(level().dragBlocked);
    // One key press does one thing: closing the shop must not open the pause menu too.
    EXPECT_FALSE(Panel("MenuPause")->activeSelf());

    // On a result panel the back key returns to the map, but only once the panel shows.
    level().gameStatus(GameState::GameOver);
    // Hiding the panel by hand stands for the time after GameOver in which it does not show yet.
    Panel("MenuFailed")->SetActive(false);
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_EQ(level().gameStatus(), GameState::GameOver);
    Panel("MenuFailed")->SetActive(true);
    world().input.QueueBack();
    world().Step(frame);
    EXPECT_EQ(level().gameStatus(), GameState::Map);
    EXPECT_FALSE(Panel("MenuFailed")->activeSelf());
}

// The shape counts, not the number of pixels: 1080x1920 and 720x1280 are both 9:16 and share the
// size 7.
TEST_F(LevelPlay, MapCameraFollowsTheScreenShape) {
    Start(OpenLevel(5, 5));
    const struct {
        int width, height;
        float size;
    } screens[] = {{1080, 1920, 7}, {1080, 2160, 7.85f}, {720, 1280, 7}, {768, 1024, 5.25f}, {1000, 1000, 6.35f}};
    for (const auto& screen : screens) {
        world().screenWidth = screen.width;
        world().screenHeight = screen.height;
        // The screen size has to be set before this call, as the camera is checked with no frame
        // in between.
        level().EnableMap(true);
        EXPECT_FLOAT_EQ(world().MainCamera()->orthographicSize, screen.size) << screen.width << "x" << screen.height;
        level().EnableMap(false);
        // Off the map the camera has one size on all of these screens.
        EXPECT_FLOAT_EQ(world().MainCamera()->orthographicSize, 6.02f);
    }
}

TEST_F(LevelPlay, ALevelStartRaisesItsEvents) {
    Start(OpenLevel(5, 5));
    const auto* listener = world().Find("EventsListener")->GetComponent<EventsListener>();
    // Entering the game, then the board fill and the entry into WaitForPopup both report the
    // loaded level; the press of a swipe reports the start of play.
    EXPECT_EQ(listener->heard[1], 1);
    // The listener counts by event number, so each index here is one kind of event.
    EXPECT_EQ(listener->heard[2], 2);
    board->Swipe(0, 0, SwipeDirection::Right);
    EXPECT_EQ(listener->heard[5], 1);
    EXPECT_TRUE(Panel("MainMenu")->activeSelf()) << "the controller opens on the main menu";
}

TEST_F(LevelPlay, PauseFreezesTheBoard) {
    Start(OpenLevel(5, 5));
    level().gameStatus(GameState::Pause);
    // A time scale of 0 stops everything that runs on scaled time; a return to Playing must set it
    // back to 1.
    EXPECT_EQ(world().clock.timeScale, 0);
    level().gameStatus(GameState::Playing);
    EXPECT_EQ(world().clock.timeScale, 1);
}

TEST_F(LevelPlay, TestSwitchSkipsTheMap) {
    Start(OpenLevel(5, 5));
    // The switch works once: asking for the map loads the level instead and resets the stored
    // value.
    world().Prefs().SetInt("OpenLevelTest", 1);
    level().gameStatus(GameState::Map);
    // The default of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(world().Prefs().GetInt("OpenLevelTest", -1), 0);
    EXPECT_TRUE(level().levelLoaded);
}

}  // namespace
}  // namespace sugarloop::testing

namespace sugarloop::testing {
namespace {

TEST_F(LevelPlay, APieceIsDrawnOnlyOnceItHasComeInThroughTheBoardsTopEdge) {
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n"));
    Item* piece = board->PieceAt(2, 0);
    ASSERT_NE(piece, nullptr);
    GameObject& object = piece->gameObject();
    const Vector3 home = object.Position();
    // Row 0 lies higher than row 1, so this difference is positive and is the height of one cell.
    const float cell = home.y - board->PieceAt(2, 1)->gameObject().Position().y;
    const auto drawn = [&] { return object.GetComponent<SpriteRenderer>()->enabled; };
    const struct {
        float above;
        bool shown;
    } cases[] = {{0, true}, {0.45f, true}, {0.55f, false}, {3, false}, {0.2f, true}};
    // The board's top edge is half a cell above the centre of row 0, so 0.45 is still drawn and
    // 0.55 is not. The last case follows hidden ones and shows that a piece is switched on again
    // when it comes back down.
    for (const auto& c : cases) {
        object.SetPosition({home.x, home.y + c.above * cell, home.z});
        // Visibility is worked out per frame, so the new position needs one step to take effect.
        world().Step(frame);
        EXPECT_EQ(drawn(), c.shown) << c.above << " of a cell above the top row";
    }
}

TEST_F(LevelPlay, TheEntryEdgeFollowsTheFieldWhenTheLevelIsLeftAndPlayedAgain) {
    Start(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n"));
    // Back on the map the level's cells are gone; frames go on.
    level().gameStatus(GameState::Map);
    // Lets frames pass while there is no field to take the edge from.
    world().Advance(0.5f);
    // The same board object is loaded again, so an edge kept from the time without cells would
    // hide pieces here.
    ASSERT_TRUE(board->Load(OpenLevel(5, 5, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100000/200000/300000\n")));
    ASSERT_TRUE(board->Settle());
    // The top row is the one closest to the edge, so a wrong edge would show here first.
    for (int col = 0; col < 5; ++col) {
        const Item* piece = board->PieceAt(col, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->gameObject().GetComponent<SpriteRenderer>()->enabled) << "column " << col;
    }
}

}  // namespace
}  // namespace sugarloop::testing
