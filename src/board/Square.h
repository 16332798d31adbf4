#pragma once

#include <vector>

#include "board/FindSeparating.h"
#include "board/SquareTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class Item;
class LevelManager;

// One cell of the board. Its piece and its layers are weak handles: pieces and layers leave
// through deferred destruction while routines may still look at the cell.
class Square : public Component {
public:
    Handle<Item> item;
    int row = 0;
    int col = 0;
    SquareTypes type = SquareTypes::EMPTY;
    // Visible layers of blocks and obstacles, bottom first; the last is the top layer.
    std::vector<Handle<GameObject>> block;

    void Start() override;

    Item* Piece() const { return item.Get(); }

    Square* GetNeighborLeft(bool safe = false) const;
    Square* GetNeighborRight(bool safe = false) const;
    Square* GetNeighborTop(bool safe = false) const;
    Square* GetNeighborBottom(bool safe = false) const;
    // Existing unsafe neighbours: bottom, top, left, right.
    std::vector<Square*> GetAllNeghbors() const;

    bool IsNone() const { return type == SquareTypes::NONE; }
    bool CanGoInto() const {
        return type == SquareTypes::EMPTY || type == SquareTypes::BLOCK || type == SquareTypes::WIREBLOCK ||
               type == SquareTypes::DOUBLEBLOCK;
    }
    bool CanGoOut() const { return type != SquareTypes::WIREBLOCK; }
    bool IsHaveDestroybleObstacle() const { return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::THRIVING; }
    bool IsHaveSolidAbove() const;

    // Creates a piece in this cell (none for a hole). A falling piece starts 3 units higher.
    Item* GenItem(bool falling = true);

    // Extends `collection` with the run of `color` through this cell (recursive walker).
    std::vector<Item*>& FindMoreMatches(int color, std::vector<Item*>& collection, FindSeparating separating);
    // The run through this cell's piece, or empty when none reaches `matches`.
    std::vector<Item*> FindMatchesAround(FindSeparating separating, int matches);
    // The same into a caller's buffer, for the board-wide search.
    void FindMatchesAround(FindSeparating separating, int matches, std::vector<Item*>& collection);

    // One hit on the cell and its obstacle neighbours.
    void DestroyBlock();

private:
    LevelManager& Level() const;
};

}  // namespace sugarloop
