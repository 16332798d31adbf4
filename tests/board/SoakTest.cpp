/*
 * Plays random swaps on random levels and checks after each one that the board comes to rest in a
 * consistent state. One generator per seed supplies the level texts, the specials and the swaps,
 * so their draws depend on the seed alone. Specials are added again every twenty swaps, and the
 * number of scene objects is compared with a baseline at the end of each board.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/BoardInvariants.h"
#include "platform/GameObject.h"
#include "support/BoardFixture.h"
#include "support/RandomLevel.h"

namespace sugarloop::testing {
namespace {

// Turns about one piece in eight into a special of its colour.
void SprinkleSpecials(LevelManager& level, std::mt19937& rng) {
    // Five of the forty values make a special: one for each stripe, two for a package and one for
    // a bomb.
    std::uniform_int_distribution<int> roll(0, 39);
    for (Item* piece : level.GetAllItems()) {
        // Leaves out ingredients and existing specials as well, since their type is not NONE.
        if (piece->destroying || piece->currentType != ItemsTypes::NONE || !piece->Cell()) continue;
        const int r = roll(rng);
        if (r > 4) continue;
        const ItemsTypes kinds[] = {ItemsTypes::VERTICAL_STRIPPED, ItemsTypes::HORIZONTAL_STRIPPED, ItemsTypes::PACKAGE,
                                    ItemsTypes::PACKAGE, ItemsTypes::BOMB};
        piece->currentType = piece->debugType = kinds[r];
        // The exception to keeping the colour: a bomb takes bombColor instead.
        if (kinds[r] == ItemsTypes::BOMB) piece->COLOR = Item::bombColor;
        piece->ShowPictureOfKind(kinds[r]);
    }
}

class Soak : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Soak, RandomSwapsAlwaysSettleConsistently) {
    const uint32_t seed = GetParam();
    std::mt19937 rng(seed);
    constexpr int boards = 4, swapsPerBoard = 60;
    for (int b = 0; b < boards; ++b) {
        const std::string text = RandomLevel(rng);
        // Seed 1 gives boards 100 to 103 and seed 2 gives 200 to 203, so no two boards share a
        // seed.
        HeadlessBoard board(seed * 100 + static_cast<uint32_t>(b));
        ASSERT_TRUE(board.Load(text)) << text;
        ASSERT_TRUE(board.Settle()) << text;
        LevelManager& level = board.level();
        size_t objectsAtStart = board.world().Objects().size();
        std::uniform_int_distribution<int> col(0, level.maxCols - 1), row(0, level.maxRows - 1), dir(0, 3);
        for (int s = 0; s < swapsPerBoard; ++s) {
            if (s % 20 == 0) SprinkleSpecials(level, rng);
            const int c = col(rng), r = row(rng);
            // The swap may point off the edge or start at a cell without a piece, so its result is
            // not checked; the board has to settle either way.
            board.Swipe(c, r, static_cast<SwipeDirection>(dir(rng)));
            ASSERT_TRUE(board.Settle(120)) << "swap " << s << " at " << c << "," << r << " did not settle\n" << text;
            const auto faults = BoardInvariants::Check(level, true);
            ASSERT_TRUE(faults.empty()) << faults.front() << " after swap " << s << "\n" << text << BoardNotation::Print(level);
        }
        // Effects and pieces come and go; the scene does not grow without bound.
        board.world().Advance(2);
        EXPECT_LT(board.world().Objects().size(), objectsAtStart + 60) << text;
    }
}

// Range leaves out its end, so the seeds are 1 to 10.
INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1u, 11u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace sugarloop::testing
