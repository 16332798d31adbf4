#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Animator.h"
#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

struct CellExpect {
    int col, row;
    const char* token;
};

struct DamageCase {
    const char* name;
    std::vector<std::string> cells;
    const char* pieces;
    std::vector<CellExpect> after;
    // Score once the run and everything it set off are destroyed, before any refill.
    int score;
};

const DamageCase damageCases[] = {
    {"BlockBreaksUnderItsPiece",
     {"10 10 10 10 10", "10 10 10 10 10", "10 20 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 2, "."}}, 130},
    {"DoubleBlockLosesOneLayer",
     {"10 10 10 10 10", "10 10 10 10 10", "10 50 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 2, "b"}}, 130},
    {"CageBreaksWithItsPiece",
     {"10 10 10 10 10", "10 10 10 10 10", "10 13 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 2, "."}}, 130},
    {"CageOnABlockLeavesTheBlock",
     {"10 10 10 10 10", "10 10 10 10 10", "10 23 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 2, "b"}}, 130},
    {"SolidBreaksNextToAMatch",
     {"10 10 10 10 10", "10 14 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 - 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 1, "."}}, 130},
    {"ThrivingBreaksNextToAMatch",
     {"10 10 10 10 10", "10 17 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 - 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 1, "."}}, 130},
    {"IndestructibleStays",
     {"10 10 10 10 10", "10 16 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 - 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n", {{1, 1, "u"}}, 30},
    // Two hits: the first takes the solid layer, the second finds a BLOCK cell and does nothing.
    {"SolidOnABlockBetweenTwoRuns",
     {"10 10 10 10 10", "10 10 10 10 10", "10 10 24 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 0 0 0 5\n4 5 - 5 4\n5 1 1 1 5\n4 5 4 5 4\n", {{2, 2, "b"}}, 160},
    {"StripeThroughASolidRemovesIt",
     {"10 10 10 10 10", "10 10 10 10 10", "10 10 10 14 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n0h 0 0 - 4\n5 4 5 4 5\n4 5 4 5 4\n", {{3, 2, "."}}, 140},
    {"StripeLeavesIndestructibleAlone",
     {"10 10 10 10 10", "10 10 10 10 10", "10 10 10 16 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n0h 0 0 - 4\n5 4 5 4 5\n4 5 4 5 4\n", {{3, 2, "u"}}, 40},
    // A stripe spares colour bombs and ingredients on its row.
    {"StripeSparesBombAndIngredient",
     {"10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "4 5 4 5 4\n5 4 5 4 5\n0h 0 0 * i1\n5 4 5 4 5\n4 5 4 5 4\n", {}, 30},
    // A package in the corner clears its 2×2 corner, each piece once.
    {"PackageInACorner",
     {"10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10", "10 10 10 10 10"},
     "0p 0 0 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n", {}, 50},
};

class Damage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damage, FollowsTheDamageTable) {
    const DamageCase& c = GetParam();
    BoardFixture fixture(LevelText(c.cells));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place(c.pieces);
    LevelManager& level = fixture.board.level();
    World& world = fixture.board.world();
    level.FindMatches();
    ASSERT_TRUE(world.AdvanceUntil([&] { return level.Score > 0; }, 2));
    const auto& pieces = level.GetAllItems();
    ASSERT_TRUE(world.AdvanceUntil([&] { return std::none_of(pieces.begin(), pieces.end(), [](const Item* p) { return p->destroying; }); }, 2));
    EXPECT_EQ(level.Score, c.score);
    for (const CellExpect& e : c.after) EXPECT_EQ(BoardNotation::CellToken(fixture.board.Cell(e.col, e.row)), e.token);
    EXPECT_TRUE(fixture.board.Settle());
}

INSTANTIATE_TEST_SUITE_P(Table, Damage, ::testing::ValuesIn(damageCases), [](const auto& info) { return std::string(info.param.name); });

TEST(Damage, BombAndIngredientSurviveTheStripe) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 5 4 5\n0h 0 0 * i1\n5 4 5 4 5\n4 5 4 5 4\n");
    Handle<Item> bomb(fixture.board.PieceAt(3, 2)), ingredient(fixture.board.PieceAt(4, 2));
    fixture.board.level().FindMatches();
    ASSERT_TRUE(fixture.board.Settle());
    ASSERT_TRUE(bomb && ingredient);
    EXPECT_EQ(bomb->currentType, ItemsTypes::BOMB);
    EXPECT_FALSE(bomb->destroying);
    EXPECT_FALSE(ingredient->destroying);
}

TEST(Damage, DoubleBlockNeedsTwoMatchesAndCountsTwice) {
    BoardFixture fixture(LevelText({"10 10 10 10 10", "10 10 10 10 10", "10 50 10 10 10", "10 10 10 10 10", "10 10 10 10 10"}, "MODE 3\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\n"));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    const int blocks = level.TargetBlocks;
    for (int round = 0; round < 2; ++round) {
        fixture.Place("4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
        level.FindMatches();
        fixture.board.world().Step(1.0f / 60);
        ASSERT_TRUE(fixture.board.Settle());
    }
    EXPECT_EQ(BoardNotation::CellToken(fixture.board.Cell(1, 2)), ".");
    EXPECT_EQ(level.TargetBlocks, blocks - 2);
}

TEST(Damage, APieceDestroyedWhileFallingStillFinishes) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    fixture.Place("4 5 4 5 4\n5 4 5 4 5\n4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n");
    LevelManager& level = fixture.board.level();
    World& world = fixture.board.world();
    // No explosion is free, as after a large combination: only the piece's own clip ends it.
    while (level.GetExplFromPool()) {
    }
    level.FindMatches();
    Item* falling = nullptr;
    ASSERT_TRUE(world.AdvanceUntil([&] {
        for (Item* piece : level.GetAllItems()) {
            // A new piece dropping in from above the board has the longest way down.
            if (piece->falling && piece->justCreatedItem && !piece->destroying && piece->Cell()) falling = piece;
        }
        return falling != nullptr;
    }, 3));
    Handle<Item> piece(falling);
    // Destroyed just before it lands, so the landing comes while the destroy clip still plays.
    ASSERT_TRUE(world.AdvanceUntil([&] {
        return !piece->falling || piece->gameObject().Position().y - piece->Cell()->gameObject().Position().y < 0.8f;
    }, 2, 1.0f / 240));
    ASSERT_TRUE(piece->falling);
    const int landings = piece->anim->TriggerCount("stop");
    piece->DestroyItem(false, "", false);
    // Its landing must not cut the destroy clip short: the destruction waits for the clip's end,
    // and a cascade waiting for that destruction would wait for ever.
    bool clipEnded = false;
    world.AdvanceUntil([&] {
        if (piece) {
            EXPECT_EQ(piece->anim->TriggerCount("stop"), landings);
            clipEnded = clipEnded || piece->animationFinished;
        }
        return !piece;
    }, 1, 1.0f / 240);
    EXPECT_TRUE(clipEnded);
    EXPECT_TRUE(fixture.board.Settle());
}

TEST(Damage, PlainPieceFinishesWithoutAFreeExplosion) {
    BoardFixture fixture(OpenLevel(5, 5));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    // Every explosion is taken.
    while (level.GetExplFromPool()) {
    }
    fixture.Place("4 5 4 5 4\n5 4 5 4 5\n4 0 0 0 4\n5 4 5 4 5\n4 5 4 5 4\n");
    std::vector<Handle<Item>> run{fixture.board.PieceAt(1, 2), fixture.board.PieceAt(2, 2), fixture.board.PieceAt(3, 2)};
    level.FindMatches();
    // Well before the taken explosions come back to the pool (after a second).
    EXPECT_TRUE(fixture.board.world().AdvanceUntil([&] { return std::none_of(run.begin(), run.end(), [](const Handle<Item>& p) { return bool(p); }); }, 0.6f));
    EXPECT_EQ(level.Score, 30);
}

}  // namespace
}  // namespace sugarloop::testing
