#pragma once

#include <vector>

#include "board/ItemsTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class Item;
class Square;
struct LinePattern;

// The move search: finds a swap that lines up three pieces of a colour, nudges those pieces as
// a hint while the player waits, and asks for a reshuffle when no such swap exists.
class AI : public Component {
public:
    static WorldLocal<AI*> THIS;

    bool gotTip = false;
    bool allowShowTip = false;
    int tipID = 0;
    int corCount = 0;
    std::vector<Handle<Item>> nextMoveItems;
    // The cell the first of nextMoveItems moves into, for the last move found.
    Handle<Square> moveTarget;

    void Awake() override;
    void OnDestroy() override;

    void CheckPossibleCombines();
    Square* GetSquare(int row, int col) const;
    void CheckSquare(Square* square, int COLOR, bool moveThis = false);
    void showTip(const std::vector<Handle<Item>>& items);

    // One full search of the board as it stands: true with nextMoveItems filled when a move exists.
    bool FindMove();

private:
    Routine CheckPossibleCombinesCor();
    Routine showTipCor(std::vector<Handle<Item>> items);
    // A move onto the target cell (c, r) in `color` by one of the line patterns; the Try forms
    // also collect its pieces into nextMoveItems.
    bool LineMatches(const LinePattern& pattern, int c, int r, int color) const;
    bool TryLinePatterns(int c, int r, int color);
    // A move that puts the odd one of three neighbours of the target into the middle.
    struct MiddleMove {
        struct Offset {
            int dc = 0, dr = 0;
        };
        bool found = false;
        // The mover first, then the two it lines up with.
        Offset pieces[3];
    };
    MiddleMove MiddlePattern(int c, int r, int color) const;
    bool TryMiddlePattern(int c, int r, int color);

    int ColourAt(int row, int col) const;
    bool MovableAt(int row, int col) const;
    // The swap rule refuses a package or a colour bomb exchanged with an ingredient, so such a
    // move is never offered: the hint would point at a swap that always bounces back.
    bool RefusedSwap(size_t moverIndex, size_t targetIndex) const;
    // Sets firstCell of every colour still without one that has a move onto the target cell
    // (grid index `target`, board cell `cell`) by any of the patterns.
    void RecordMovesInto(size_t target, int cell);

    static constexpr int noPiece = -1;
    // The grids have a border as wide as the patterns reach past the board, holding no piece,
    // so the patterns read them without bounds checks.
    static constexpr int gridMargin = 2;
    size_t GridIndex(int row, int col) const {
        return static_cast<size_t>((row + gridMargin) * (maxCol + 2 * gridMargin) + col + gridMargin);
    }
    int maxRow = 0;
    int maxCol = 0;
    std::vector<int> colourGrid;
    std::vector<char> movableGrid;
    std::vector<ItemsTypes> kindGrid;
    std::vector<char> targetGrid;
    // Per colour: the pieces on the board, and the first cell in the search's order with a move
    // in that colour, or -1.
    std::vector<int> piecesOf;
    std::vector<int> firstCell;
};

}  // namespace sugarloop
