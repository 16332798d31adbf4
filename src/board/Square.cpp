/*
 * Gives a cell its behaviour: finding neighbours, creating its piece, letting that piece drop,
 * searching runs through it and losing its block layers. The cell and its piece refer to each
 * other through item and square, and GenItem sets both links. Everything else is reached through
 * the LevelManager singleton. Scores, counters and the thriving flag are written there, and the
 * cascade reads that flag when it settles.
 */
#include "board/Square.h"

#include <algorithm>

#include "board/Item.h"
#include "board/RunFinder.h"
#include "level/LevelManager.h"
#include "board/FlyingLayer.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace sugarloop {

// LevelManager::THIS must be set before any method that needs the level is called.
LevelManager& Square::Level() const { return *LevelManager::THIS; }

void Square::Start() {
    // Marks where ingredients leave the board.
    const LevelManager& level = Level();
    // Only cells in the last row of the grid get an arrow, and only if the level asks for at least
    // one of the two ingredients.
    if (row != level.maxRows - 1 || level.target != Target::INGREDIENT) return;
    const bool wantsIngredients = std::any_of(level.ingrTarget.begin(), level.ingrTarget.end(), [](Ingredients i) {
        return i == Ingredients::Ingredient1 || i == Ingredients::Ingredient2;
    });
    if (!wantsIngredients) return;
    if (GameObject* arrow = world().resources.Instantiate("Prefabs/arrow_ingredients", world())) {
        arrow->SetParent(&gameObject());
        arrow->SetLocalPosition({0, -0.8f, 0});
    }
}

// Without safe, the board's edge gives null before any lookup. With safe, the lookup is left to
// GetSquare.
Square* Square::GetNeighborLeft(bool safe) const {
    if (col == 0 && !safe) return nullptr;
    return Level().GetSquare(col - 1, row, true);
}

Square* Square::GetNeighborRight(bool safe) const {
    if (col + 1 >= Level().maxCols && !safe) return nullptr;
    return Level().GetSquare(col + 1, row, true);
}

Square* Square::GetNeighborTop(bool safe) const {
    if (row == 0 && !safe) return nullptr;
    return Level().GetSquare(col, row - 1, true);
}

Square* Square::GetNeighborBottom(bool safe) const {
    if (row + 1 >= Level().maxRows && !safe) return nullptr;
    return Level().GetSquare(col, row + 1, true);
}

// Null neighbours are dropped, so callers may use the entries directly. The order also decides the
// order in which ThrivingSpread makes its random draws.
std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> found;
    for (Square* s : {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()}) {
        if (s) found.push_back(s);
    }
    return found;
}

// Says nothing about a piece already in the cell; callers test that themselves.
bool Square::CanGoInto() const {
    return type == SquareTypes::EMPTY || type == SquareTypes::BLOCK || type == SquareTypes::WIREBLOCK ||
           type == SquareTypes::DOUBLEBLOCK;
}

// Starts at the cell's own row, so a solid cell counts as being under itself.
bool Square::IsHaveSolidAbove() const {
    for (int r = row; r >= 0; --r) {
        const Square* s = Level().GetSquare(col, r);
        if (!s) continue;
        if (s->type == SquareTypes::SOLIDBLOCK || s->type == SquareTypes::UNDESTROYABLE || s->type == SquareTypes::THRIVING) {
            return true;
        }
    }
    return false;
}

// Returns null for a hole or when the prefab cannot be instantiated. It does not look at the
// present item and replaces the link, so callers check for a free cell first.
Item* Square::GenItem(bool falling) {
    if (IsNone()) return nullptr;
    GameObject* object = world().resources.Instantiate(Level().itemPrefab, world());
    if (!object) return nullptr;
    Item* piece = object->GetComponent<Item>();
    object->SetLocalScale({0.6f, 0.6f, 1});
    piece->square = this;
    object->SetParent(gameObject().Parent());
    Vector3 position = gameObject().Position() + Vector3{0, 0, -0.2f};
    if (falling) {
        // A falling piece starts 3 units above its cell and is flagged as new, though it already
        // belongs to the cell.
        position.y += 3;
        piece->justCreatedItem = true;
    }
    object->SetPosition(position);
    item = piece;
    return piece;
}

namespace {
// The pieces of the board as it stands, cell by cell.
auto PiecesOf(const LevelManager& level) {
    // The function holds a reference to the level and must not outlive it.
    return [&level](int col, int row) -> Item* {
        const Square* cell = level.GetSquare(col, row);
        return cell ? cell->Piece() : nullptr;
    };
}
}  // namespace

// Adds to what the collection already holds. A piece in it counts as visited and ends the walk, so
// pass an empty list for a fresh search.
std::vector<Item*>& Square::FindMoreMatches(int color, std::vector<Item*>& collection, FindSeparating separating) {
    LevelManager& level = Level();
    RunFinder(level, PiecesOf(level)).Walk(col, row, item.Get(), color, collection, separating);
    return collection;
}

// Clears the collection first. With NONE a row that is long enough wins: the cell is then already
// collected and the column walk ends at once. A row of two is discarded and the column gets its
// turn.
void Square::FindMatchesAround(FindSeparating separating, int matches, std::vector<Item*>& collection) {
    LevelManager& level = Level();
    RunFinder(level, PiecesOf(level)).Around(col, row, separating, matches, collection);
}

std::vector<Item*> Square::FindMatchesAround(FindSeparating separating, int matches) {
    std::vector<Item*> collection;
    FindMatchesAround(separating, matches, collection);
    return collection;
}

// Drops the piece by one step, passing over holes, and returns whether a free cell was found for
// it.
bool Square::FallOut() {
    Item* piece = item.Get();
    if (!piece) return false;
    LevelManager& level = Level();
    Square* target = GetNeighborBottom();
    if (!target) return false;
    // Pieces fall straight through holes in the outline.
    while (target && target->IsNone()) target = level.GetSquare(col, target->row + 1);
    if (!target || !target->CanGoInto() || target->item) return false;
    piece->CheckNeedToFall(target);
    return true;
}

void Square::DestroyBlock() {
    if (type == SquareTypes::UNDESTROYABLE) return;
    LevelManager& level = Level();
    // A cell without an obstacle passes the hit on to its neighbours. Those called have an
    // obstacle themselves, so the hit spreads no further than one cell.
    if (!IsHaveDestroybleObstacle()) {
        for (Square* neighbour : GetAllNeghbors()) {
            if (neighbour->IsHaveDestroybleObstacle()) neighbour->DestroyBlock();
        }
    }
    // Layers destroyed elsewhere leave empty handles; removing them makes sure that the last entry
    // is a live object.
    std::erase_if(block, [](const Handle<GameObject>& layer) { return !layer; });
    if (block.empty()) return;
    GameObject* top = block.back().Get();
    const Vector3 position = gameObject().Position();
    switch (type) {
        case SquareTypes::BLOCK: {
            GameObject* layer = gameObject().Find("Block(Clone)");
            level.CheckCollectedTarget(layer ? layer : top);
            level.PopupScore(level.scoreForBlock, position, 0);
            // Only plain blocks count towards the target, and each layer counts by itself.
            level.TargetBlocks -= 1;
            if (auto* picture = top->GetComponent<SpriteRenderer>()) picture->enabled = false;
            break;
        }
        case SquareTypes::WIREBLOCK:
            level.PopupScore(level.scoreForWireBlock, position, 0);
            break;
        case SquareTypes::SOLIDBLOCK:
            level.PopupScore(level.scoreForSolidBlock, position, 0);
            break;
        case SquareTypes::THRIVING:
            level.PopupScore(level.scoreForThrivingBlock, position, 0);
            level.thrivingBlockDestroyed = true;
            break;
        default:
            break;
    }
    // The type is still the one before the hit, as it is updated at the end.
    if (type != SquareTypes::BLOCK) {
        Level().events.moments.Raise(BoardEvent::BlockDestroyed);
        if (world().ShowsCosmetics()) FlyingLayer::Launch(*top, world().cosmeticRandom);
    }
    world().Destroy(top, 1.5f);
    block.pop_back();
    // Whatever the type was, remaining layers are plain blocks: a solid block with two layers
    // becomes BLOCK after one hit and EMPTY after the next.
    type = block.empty() ? SquareTypes::EMPTY : SquareTypes::BLOCK;
}

}  // namespace sugarloop
