#include <gtest/gtest.h>

#include <random>

#include "board/AI.h"
#include "support/BoardFixture.h"
#include "support/RandomLevel.h"

namespace sugarloop::testing {
namespace {

// The move search as the rules state it: colour by colour, column by column, row by row, and at
// each target cell pattern by pattern, collecting the pieces that qualify; the reference the
// fast search has to agree with.
class PlainMoveSearch {
public:
    explicit PlainMoveSearch(const LevelManager& level) : level(level) {}

    // The pieces of the first move found, the mover first; empty when there is none.
    std::vector<Item*> Find(int colours) {
        for (int color = 0; color < colours; ++color) {
            for (int c = 0; c < level.maxCols; ++c) {
                for (int r = 0; r < level.maxRows; ++r) {
                    const Square* target = level.GetSquare(c, r);
                    if (!target || !target->Piece() || target->type == SquareTypes::WIREBLOCK || !target->CanGoInto()) continue;
                    if (auto move = At(c, r, color); !move.empty()) return move;
                }
            }
        }
        return {};
    }

private:
    struct Offset {
        int dc, dr;
    };

    Item* Qualifying(int c, int r, int color, bool mover) const {
        const Square* cell = level.GetSquare(c, r);
        Item* piece = cell ? cell->Piece() : nullptr;
        if (!piece || piece->COLOR != color) return nullptr;
        return mover && cell->type == SquareTypes::WIREBLOCK ? nullptr : piece;
    }

    // A package or a colour bomb swapped with an ingredient always bounces back.
    static bool Refused(const Item* mover, const Item* target) {
        const auto blast = [](const Item* p) { return p->currentType == ItemsTypes::PACKAGE || p->currentType == ItemsTypes::BOMB; };
        const auto ingredient = [](const Item* p) { return p->currentType == ItemsTypes::INGREDIENT; };
        return (blast(mover) && ingredient(target)) || (ingredient(mover) && blast(target));
    }

    std::vector<Item*> At(int c, int r, int color) const {
        Item* target = level.GetSquare(c, r)->Piece();
        // The mover, then the two it lines up with, in the order the rules list them.
        const Offset lines[12][3] = {
            {{0, 1}, {-1, 0}, {-2, 0}}, {{0, -1}, {-1, 0}, {-2, 0}}, {{0, 1}, {1, 0}, {2, 0}},   {{0, -1}, {1, 0}, {2, 0}},
            {{1, 0}, {0, -1}, {0, -2}}, {{1, 0}, {0, 1}, {0, 2}},    {{-1, 0}, {0, -1}, {0, -2}}, {{-1, 0}, {0, 1}, {0, 2}},
            {{-1, 0}, {1, 0}, {2, 0}},  {{1, 0}, {-1, 0}, {-2, 0}},  {{0, -1}, {0, 1}, {0, 2}},  {{0, 1}, {0, -1}, {0, -2}},
        };
        for (const auto& line : lines) {
            Item* mover = Qualifying(c + line[0].dc, r + line[0].dr, color, true);
            Item* a = Qualifying(c + line[1].dc, r + line[1].dr, color, false);
            Item* b = Qualifying(c + line[2].dc, r + line[2].dr, color, false);
            if (mover && a && b && !Refused(mover, target)) return {mover, a, b};
        }
        // Three neighbours of the colour: the odd one out moves into the middle.
        std::vector<Item*> found;
        int vertical = 0;
        for (const Offset side : {Offset{0, 1}, Offset{0, -1}, Offset{-1, 0}, Offset{1, 0}}) {
            if (Item* piece = Qualifying(c + side.dc, r + side.dr, color, false)) {
                found.push_back(piece);
                vertical += side.dc == 0;
            }
        }
        if (found.size() != 3) return {};
        const size_t mover = vertical == 2 ? 2 : 0;
        const Square* moverCell = found[mover]->Cell();
        if (moverCell->type == SquareTypes::WIREBLOCK || Refused(found[mover], target)) return {};
        std::swap(found[0], found[mover]);
        return found;
    }

    const LevelManager& level;
};

// Boards of three to six colours, so some have moves in several colours and some none.
TEST(RandomBoards, TheMoveSearchAgreesWithThePlainSearch) {
    std::mt19937 rng(20);
    std::uniform_int_distribution<int> colours(3, 6);
    int movesSeen = 0, boardsWithout = 0;
    for (int board = 0; board < 12; ++board) {
        BoardFixture fixture(RandomLevel(rng), static_cast<uint32_t>(board + 1));
        ASSERT_TRUE(fixture.loaded);
        LevelManager& level = fixture.board.level();
        AI& search = *AI::THIS;
        for (int layout = 0; layout < 30; ++layout) {
            fixture.Place(RandomPieces(level, colours(rng), rng));
            PlainMoveSearch plain(level);
            const std::vector<Item*> expected = plain.Find(static_cast<int>(level.GetAllItems().front()->items.size()));
            const bool found = search.FindMove();
            std::vector<Item*> pieces;
            for (auto& piece : search.nextMoveItems) pieces.push_back(piece.Get());
            ASSERT_EQ(BoardNotation::RunText(pieces), BoardNotation::RunText(expected))
                << "board " << board << ", layout " << layout << "\n" << BoardNotation::Print(level);
            ASSERT_EQ(found, !expected.empty());
            // The target is the cell the mover swaps into, next to it.
            if (found) {
                const Square* target = search.moveTarget.Get();
                const Square* from = expected.front()->Cell();
                ASSERT_TRUE(target);
                EXPECT_EQ(std::abs(target->col - from->col) + std::abs(target->row - from->row), 1);
            }
            (found ? movesSeen : boardsWithout) += 1;
        }
    }
    EXPECT_GT(movesSeen, 50);
    EXPECT_GT(boardsWithout, 10);
}

}  // namespace
}  // namespace sugarloop::testing
