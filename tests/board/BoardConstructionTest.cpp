/*
 * Checks how a level text becomes a board: the layers behind each cell code, the floor pattern,
 * the frame, the slide-in and the random fill. Each test loads its level through BoardFixture and
 * then inspects squares and pieces, without making a match. Tests of the fill go over several
 * fixed seeds, because a single board could meet a rule by chance, while fixed seeds keep the
 * outcome the same from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "support/BoardFixture.h"

namespace sugarloop::testing {
namespace {

// One cell code and what it must build. The first digit is the floor and the second the obstacle;
// layers counts what both put into the square's block list, so 23 has one block and one cage, and
// 54 has two blocks and one solid. Plain floor counts as no layer.
struct LayerCase {
    const char* code;
    SquareTypes type;
    size_t layers;
    bool holdsPiece;
};

class CellCodes : public ::testing::TestWithParam<LayerCase> {};

// The code sits in the middle of a 3×3 board of plain cells.
TEST_P(CellCodes, BuildTheirLayers) {
    const LayerCase& c = GetParam();
    BoardFixture fixture(LevelText({"10 10 10", std::string("10 ") + c.code + " 10", "10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    const Square* cell = fixture.board.Cell(1, 1);
    EXPECT_EQ(cell->type, c.type);
    EXPECT_EQ(cell->block.size(), c.layers);
    // Loading also fills the board, so a cell that accepts pieces already holds one here.
    EXPECT_EQ(cell->Piece() != nullptr, c.holdsPiece);
}

// The code becomes part of the test's name, as in Code23, and GoogleTest wants these names unique,
// so a code can stand in the list only once. The last case, 94, shows that the obstacle digit 4
// builds nothing on floor digit 9, although it does in 14 and 54.
INSTANTIATE_TEST_SUITE_P(Codes, CellCodes,
                         ::testing::Values(LayerCase{"10", SquareTypes::EMPTY, 0, true},
                                           LayerCase{"00", SquareTypes::NONE, 0, false},
                                           // A hole keeps no obstacle.
                                           LayerCase{"04", SquareTypes::NONE, 0, false},
                                           LayerCase{"20", SquareTypes::BLOCK, 1, true},
                                           LayerCase{"50", SquareTypes::BLOCK, 2, true},
                                           // Floor digit 3 is no cage: only the obstacle digit makes one.
                                           LayerCase{"30", SquareTypes::EMPTY, 0, true},
                                           LayerCase{"13", SquareTypes::WIREBLOCK, 1, true},
                                           LayerCase{"23", SquareTypes::WIREBLOCK, 2, true},
                                           LayerCase{"14", SquareTypes::SOLIDBLOCK, 1, false},
                                           LayerCase{"54", SquareTypes::SOLIDBLOCK, 3, false},
                                           LayerCase{"16", SquareTypes::UNDESTROYABLE, 1, false},
                                           LayerCase{"17", SquareTypes::THRIVING, 1, false},
                                           LayerCase{"94", SquareTypes::EMPTY, 0, true}),
                         [](const auto& info) { return std::string("Code") + info.param.code; });

TEST(BoardConstruction, DoubleBlockShowsItsUpperLayerPicture) {
    BoardFixture fixture(LevelText({"10 10 10", "10 50 10", "10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    const Square* cell = fixture.board.Cell(1, 1);
    // Stops the test before block[1] is read if the second layer is missing.
    ASSERT_EQ(cell->block.size(), 2u);
    const auto* upper = cell->block[1]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(upper->sprite, fixture.board.level().doubleBlock);
    EXPECT_EQ(upper->sortingOrder, 1);
}

// The picture depends on whether row × columns + column is odd or even. Cell (0, 1) has index 8 on
// eight columns, even like index 0, so both look alike; on nine columns it has index 9 and
// differs.
TEST(BoardConstruction, ChequerFollowsTheCellIndex) {
    for (int cols : {8, 9}) {
        BoardFixture fixture(OpenLevel(cols, 4));
        ASSERT_TRUE(fixture.loaded);
        const auto picture = [&](int col, int row) { return fixture.board.Cell(col, row)->gameObject().GetComponent<SpriteRenderer>()->sprite; };
        // Eight columns make stripes, nine a chequer.
        EXPECT_EQ(picture(0, 0) == picture(0, 1), cols == 8) << cols << " columns";
        EXPECT_NE(picture(0, 0), picture(1, 0));
    }
}

TEST(BoardConstruction, SlidesInFromTheRightAndStartsPlay) {
    BoardFixture fixture(OpenLevel(9, 9));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    // The field's left edge for nine columns, about -3.27. The slide comes to rest 0.05 to the
    // right of it.
    const float x = -9 / 2.75f;
    EXPECT_NEAR(level.GameField->localPosition().x, x + 0.05f, 1e-3);
    EXPECT_NEAR(level.GameField->localPosition().y, 9 / 2.75f, 1e-3);
    EXPECT_EQ(level.gameStatus(), GameState::Playing);

    // This board is loaded without the fixture and looked at straight away, so it is still at the
    // start of its slide: about 15 units to the right and not yet in play. The wide tolerance of
    // 0.5 leaves room for the first bit of movement.
    HeadlessBoard again(1);
    ASSERT_TRUE(again.Load(OpenLevel(9, 9)));
    EXPECT_NEAR(again.level().GameField->localPosition().x, x + 15, 0.5);
    EXPECT_NE(again.level().gameStatus(), GameState::Playing);
}

// Frame pieces by picture, over the whole board.
std::map<std::string, int> FramePieces(const LevelManager& level) {
    // A picture that is not used gets no entry, so its absence has to be tested with count(); at()
    // would throw.
    std::map<std::string, int> count;
    for (const Square* cell : level.squaresArray) {
        for (const GameObject* child : cell->gameObject().Children()) {
            if (child->name == "outline") ++count[child->GetComponent<SpriteRenderer>()->sprite];
        }
    }
    return count;
}

TEST(BoardConstruction, FrameOfAFullBoardHasEdgesAndFourDoubleCorners) {
    BoardFixture fixture(OpenLevel(5, 4));
    ASSERT_TRUE(fixture.loaded);
    const LevelManager& level = fixture.board.level();
    const auto count = FramePieces(level);
    // Each of the four corner cells carries two corner pieces.
    EXPECT_EQ(count.at(level.outline3), 8);
    // Border positions visited once each (corners twice, as corner pieces).
    EXPECT_EQ(count.at(level.outline1), 2 * (5 + 4) - 8);
    // This is the inner corner picture, which a board without holes does not need.
    EXPECT_EQ(count.count(level.outline2), 0u);
}

TEST(BoardConstruction, HoleInTheMiddleGetsFourInnerCorners) {
    BoardFixture fixture(LevelText({"10 10 10", "10 00 10", "10 10 10"}));
    ASSERT_TRUE(fixture.loaded);
    const LevelManager& level = fixture.board.level();
    int inner = 0, straight = 0;
    // The frame around a hole hangs on the hole's own square, so only the children of cell (1, 1)
    // are counted. With cells on all four sides of it, corners take up the whole outline and no
    // straight piece is left.
    for (const GameObject* child : fixture.board.Cell(1, 1)->gameObject().Children()) {
        if (child->name != "outline") continue;
        const std::string& sprite = child->GetComponent<SpriteRenderer>()->sprite;
        inner += sprite == level.outline2;
        straight += sprite == level.outline1;
    }
    EXPECT_EQ(inner, 4);
    EXPECT_EQ(straight, 0);
}

TEST(BoardConstruction, ThrivingSpreadOntoAPieceRemovesIt) {
    BoardFixture fixture(OpenLevel(3, 3));
    ASSERT_TRUE(fixture.loaded);
    LevelManager& level = fixture.board.level();
    Square* cell = fixture.board.Cell(1, 1);
    // The handle outlives the piece and turns empty with it, so the last check shows that the
    // object is really gone and not merely detached from its cell.
    Handle<Item> piece(cell->Piece());
    ASSERT_TRUE(piece);
    level.CreateObstacles(1, 1, &cell->gameObject(), SquareTypes::THRIVING);
    // One frame lets the removal take effect before the checks.
    fixture.board.world().Step(1.0f / 60);
    EXPECT_EQ(cell->type, SquareTypes::THRIVING);
    EXPECT_EQ(cell->Piece(), nullptr);
    EXPECT_FALSE(piece);
}

// Levels with every obstacle kind, holes, and from 3 to 6 colours.
const char* const fillLevels[] = {
    "MODE 0\nSIZE 9/9\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 1/2/3\n"
    "00 10 10 10 10 10 10 10 00\n10 20 20 20 20 20 20 20 10\n10 20 50 13 20 13 50 20 10\n"
    "10 14 10 10 00 10 10 14 10\n10 10 16 10 00 10 16 10 10\n10 17 10 10 00 10 10 17 10\n"
    "10 20 50 23 20 23 50 20 10\n10 54 20 20 20 20 20 54 10\n00 10 10 10 10 10 10 10 00\n",
    "MODE 0\nSIZE 8/7\nLIMIT 1/60\nCOLOR LIMIT 6\nSTARS 1/2/3\n"
    "10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10\n10 10 00 00 00 00 10 10\n"
    "10 10 10 10 10 10 10 10\n13 13 13 13 13 13 13 13\n10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10\n",
};

TEST(BoardFill, LeavesNoRunAndRespectsTheColourLimit) {
    for (const char* text : fillLevels) {
        // Two levels with 40 seeds each make 80 boards. The first level is the harder one for
        // avoiding runs, as it has only 3 colours to choose from.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            BoardFixture fixture(text, seed);
            ASSERT_TRUE(fixture.loaded) << "seed " << seed;
            const LevelManager& level = fixture.board.level();
            EXPECT_TRUE(fixture.Runs().empty()) << "seed " << seed << "\n" << fixture.Pieces();
            for (const Square* cell : level.squaresArray) {
                const Item* piece = cell->Piece();
                // Checked both ways: a cell that accepts pieces is not left empty, and a hole or a
                // solid holds none.
                EXPECT_EQ(piece != nullptr, cell->CanGoInto()) << "(" << cell->col << "," << cell->row << ")";
                // Only plain pieces have to keep to the colour range; with a limit of 3 that means
                // colours 0 to 2.
                if (piece && piece->currentType == ItemsTypes::NONE) {
                    EXPECT_GE(piece->COLOR, 0);
                    EXPECT_LT(piece->COLOR, level.colorLimit);
                }
            }
        }
    }
}

TEST(BoardFill, EveryColourTakesItsShare) {
    std::map<int, int> count;
    int pieces = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        BoardFixture fixture(OpenLevel(9, 9, "MODE 0\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 1/2/3\n"), seed);
        // Pieces are pooled over 20 boards of 81 cells, since one board alone may lean towards a
        // colour.
        for (const Item* piece : fixture.board.level().GetAllItems()) {
            ++count[piece->COLOR];
            ++pieces;
        }
    }
    for (int colour = 0; colour < 5; ++colour) {
        // Five colours make a fair share of 0.2, and the bounds allow 0.06 either way. A colour
        // that never came up counts as 0 and fails the lower one.
        const double share = static_cast<double>(count[colour]) / pieces;
        EXPECT_GT(share, 0.14) << "colour " << colour;
        EXPECT_LT(share, 0.26) << "colour " << colour;
    }
}

TEST(BoardFill, SameSeedSameBoardAndSeedsDiffer) {
    std::set<std::string> boards;
    // Equal boards fall together in the set. Seeds 5, 5 and 6 must leave two entries: three would
    // mean that a seed does not repeat its board, one that the seed has no effect.
    for (uint32_t seed : {5u, 5u, 6u}) boards.insert(BoardFixture(fillLevels[0], seed).Pieces());
    EXPECT_EQ(boards.size(), 2u);
}

TEST(BoardFill, TimedLevelsCarryTimeBonusMarkersOnSomePieces) {
    int marked = 0, pieces = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        BoardFixture fixture(fillLevels[1], seed);
        for (const Item* piece : fixture.board.level().GetAllItems()) {
            ++pieces;
            if (piece->gameObject().Find("5sec")) ++marked;
        }
    }
    // One piece in 28 on average.
    EXPECT_GT(marked, pieces / 60);
    EXPECT_LT(marked, pieces / 14);
}

}  // namespace
}  // namespace sugarloop::testing
