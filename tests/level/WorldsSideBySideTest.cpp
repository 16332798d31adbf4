/*
 * Checks that several game worlds can exist at once without disturbing each other, across two
 * threads and also in turns on one thread. Both tests work the same way: play each side alone,
 * keep the outcome as text, play both sides together and compare. The comparison only means
 * something because a run is fixed by its level, seed and cosmetics, so a difference points to
 * state that leaked between worlds.
 */
#include <gtest/gtest.h>

#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "level/BoardNotation.h"
#include "level/LevelManager.h"
#include "platform/World.h"
#include "scene/HeadlessBoard.h"
#include "scene/LevelSimulation.h"
#include "support/ShippedLevel.h"

namespace sugarloop::testing {
namespace {

struct Play {
    int level;
    uint32_t seed;
    Cosmetics cosmetics;
};

// What a player could tell apart: every move, the score, the stars, the end, the time, the board.
std::string Outcome(const Play& play) {
    // The null stands where a list of swipes to replay could go, so the simulation picks its own
    // moves.
    const auto result = LevelSimulation::Play(ShippedLevelText(play.level), play.seed, nullptr, 3600, play.cosmetics);
    if (!result) return "unreadable";
    std::ostringstream out;
    for (const SimSwipe& s : result->swipes) out << s.col << ',' << s.row << ',' << static_cast<int>(s.direction) << ' ';
    // Enums are printed as numbers, and the whole outcome becomes one string, so a failed
    // comparison shows both runs in full.
    out << "\nscore " << result->score << " stars " << result->stars << " state " << static_cast<int>(result->finalState) << " moves "
        << result->movesUsed << " seconds " << result->seconds << "\n"
        << result->board;
    return out.str();
}

std::vector<std::string> PlayAll(const std::vector<Play>& plays) {
    std::vector<std::string> outcomes;
    for (const Play& play : plays) outcomes.push_back(Outcome(play));
    return outcomes;
}

// The full scene (sound, HUD, map, panels) as well as the bare one, so every singleton is in use.
const std::vector<Play> firstThread{{1, 1, Cosmetics::Shown}, {9, 2, Cosmetics::Hidden}, {16, 1, Cosmetics::Hidden}};
// Level 1 with the full scene appears in both lists under different seeds, so both threads also go
// through the sound, HUD, map and panel code.
const std::vector<Play> secondThread{{7, 3, Cosmetics::Hidden}, {1, 2, Cosmetics::Shown}, {44, 2, Cosmetics::Hidden}};

TEST(WorldsSideBySide, TwoThreadsPlayAsEachWouldAlone) {
    // The expected outcomes are taken before any thread starts, while no other world is being
    // played.
    const auto firstAlone = PlayAll(firstThread);
    const auto secondAlone = PlayAll(secondThread);
    std::vector<std::string> first, second;
    // Neither thread passes the latch until both have reached it. Without it the first could be
    // well through its list before the second had started, and the two would hardly overlap.
    std::latch start(2);
    std::thread a([&] {
        start.arrive_and_wait();
        // Each thread writes only its own vector, and the main thread reads them after both joins,
        // so no lock is needed.
        first = PlayAll(firstThread);
    });
    std::thread b([&] {
        start.arrive_and_wait();
        second = PlayAll(secondThread);
    });
    a.join();
    b.join();
    EXPECT_EQ(first, firstAlone);
    EXPECT_EQ(second, secondAlone);
}

// Two boards alive on one thread, played in turns: each keeps its own level controller, move
// search and profile, so neither sees the other's moves.
TEST(WorldsSideBySide, TwoBoardsOnOneThreadKeepTheirOwnState) {
    const std::string text = ShippedLevelText(1);
    // Each call builds a board and destroys it on return, so the two baselines are played without
    // a second board alive.
    const auto alone = [&](uint32_t seed) {
        HeadlessBoard board(seed, Cosmetics::Hidden);
        EXPECT_TRUE(board.Load(text));
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(board.Settle());
            const auto move = LevelSimulation::ChooseMove(board);
            if (!move) break;
            board.Swipe(move->col, move->row, move->direction);
        }
        EXPECT_TRUE(board.Settle());
        return BoardNotation::Print(board.level());
    };
    const std::string firstAlone = alone(3), secondAlone = alone(4);

    HeadlessBoard first(3, Cosmetics::Hidden), second(4, Cosmetics::Hidden);
    for (HeadlessBoard* board : {&first, &second}) {
        // Makes this board's world the current one until the end of the loop body, so that
        // LevelManager::THIS leads to this board's level. Without it, code that goes through THIS
        // could act on the other board.
        const World::Scope in(board->world());
        ASSERT_TRUE(board->Load(text));
        EXPECT_EQ(LevelManager::THIS, &board->level());
    }
    for (int i = 0; i < 5; ++i) {
        // Taking turns after every swipe gives state kept outside a world the most chances to be
        // overwritten by the other board.
        for (HeadlessBoard* board : {&first, &second}) {
            const World::Scope in(board->world());
            ASSERT_TRUE(board->Settle());
            const auto move = LevelSimulation::ChooseMove(*board);
            if (move) board->Swipe(move->col, move->row, move->direction);
        }
    }
    for (HeadlessBoard* board : {&first, &second}) {
        const World::Scope in(board->world());
        // Matches the last Settle in the lambda: the fifth swipe has to play out before the boards
        // are printed, or they would be compared in mid-move.
        ASSERT_TRUE(board->Settle());
    }
    EXPECT_EQ(BoardNotation::Print(first.level()), firstAlone);
    EXPECT_EQ(BoardNotation::Print(second.level()), secondAlone);
}

}  // namespace
}  // namespace sugarloop::testing
