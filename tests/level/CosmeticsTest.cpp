#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/Item.h"
#include "level/BoardNotation.h"
#include "level/LevelManager.h"
#include "platform/World.h"
#include "scene/HeadlessBoard.h"
#include "scene/LevelSimulation.h"
#include "support/BoardFixture.h"
#include "support/ShippedLevel.h"

namespace sugarloop::testing {
namespace {

struct Played {
    int level;
    uint32_t seed;
};

class WithoutCosmetics : public ::testing::TestWithParam<Played> {};

// Score, collect, blocks, ingredients, timed levels: the world without cosmetics makes every
// move the full scene makes and reaches the same score and board at the same game time.
TEST_P(WithoutCosmetics, PlaysEveryMoveAsTheFullScene) {
    const auto [level, seed] = GetParam();
    const std::string text = ShippedLevelText(level);
    ASSERT_FALSE(text.empty()) << "level " << level;
    const auto full = LevelSimulation::Play(text, seed, nullptr, 3600, Cosmetics::Shown);
    const auto bare = LevelSimulation::Play(text, seed, nullptr, 3600, Cosmetics::Hidden);
    ASSERT_TRUE(full && bare);
    ASSERT_TRUE(full->finished);
    EXPECT_EQ(bare->swipes, full->swipes);
    EXPECT_EQ(bare->score, full->score);
    EXPECT_EQ(bare->stars, full->stars);
    EXPECT_EQ(bare->movesUsed, full->movesUsed);
    EXPECT_EQ(bare->finalState, full->finalState);
    EXPECT_EQ(bare->seconds, full->seconds);
    EXPECT_EQ(bare->board, full->board);
}

INSTANTIATE_TEST_SUITE_P(Levels, WithoutCosmetics,
                         ::testing::Values(Played{1, 1}, Played{1, 2}, Played{7, 3}, Played{10, 1}, Played{14, 2}, Played{16, 1},
                                           Played{18, 4}, Played{39, 1}, Played{44, 2}, Played{56, 3}),
                         [](const ::testing::TestParamInfo<Played>& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
                         });

// Plays the hinted move on each still board, `moves` times.
void PlayHintedMoves(HeadlessBoard& board, int moves) {
    for (int i = 0; i < moves; ++i) {
        ASSERT_TRUE(board.Settle());
        const auto move = LevelSimulation::HintedMove();
        ASSERT_TRUE(move) << "move " << i;
        ASSERT_TRUE(board.Swipe(move->col, move->row, move->direction));
    }
    ASSERT_TRUE(board.Settle());
}

TEST(Cosmetics, DrawsForLooksLeaveTheBoardAlone) {
    const std::string text = OpenLevel(8, 8, "MODE 0\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 100/200/300\n");
    // The move search is the level's one at a time, so the boards are played one after the other.
    const auto play = [&](int cosmeticDraws) {
        HeadlessBoard board(5);
        EXPECT_TRUE(board.Load(text));
        for (int i = 0; i < cosmeticDraws; ++i) board.world().cosmeticRandom.Range(0, 100);
        PlayHintedMoves(board, 6);
        return std::pair(BoardNotation::Print(board.level()), board.level().Score);
    };
    const auto plain = play(0);
    // Whatever the screen draws in between, the rules draw the same pieces.
    const auto busy = play(1000);
    EXPECT_GT(plain.second, 0);
    EXPECT_EQ(busy, plain);
}

TEST(Cosmetics, AWorldWithoutThemNeitherPulsesNorSounds) {
    const std::string text = OpenLevel(6, 6, "MODE 0\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 100/200/300\n");
    for (const Cosmetics cosmetics : {Cosmetics::Shown, Cosmetics::Hidden}) {
        const bool shown = cosmetics == Cosmetics::Shown;
        HeadlessBoard board(3, cosmetics);
        ASSERT_TRUE(board.Load(text));
        PlayHintedMoves(board, 2);
        const auto& pieces = board.level().GetAllItems();
        ASSERT_FALSE(pieces.empty());
        const bool anyPulse = std::any_of(pieces.begin(), pieces.end(), [](const Item* piece) { return piece->IsCoroutineRunning("IdlePulse"); });
        EXPECT_EQ(anyPulse, shown);
        EXPECT_EQ(board.world().RecordedAudio().played.empty(), !shown);
        EXPECT_EQ(board.world().Find("SoundBase") != nullptr, shown);
    }
}

}  // namespace
}  // namespace sugarloop::testing
