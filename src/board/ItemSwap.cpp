/*
 * Turns a drag into a swap of two neighbouring pieces and resolves the special combinations. The
 * exchange is first made in the cells alone so that matches can be counted, then shown as a slide,
 * and after that either confirmed or undone. Confirming updates the pieces' own cell handles
 * before any blast runs, because the blasts start from those cells. Matches of four or more mark a
 * piece with the special kind it leaves behind, and pairs of special pieces are tried in both
 * orders.
 */
#include <cmath>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void Item::SwitchDirection(Vector3 delta) {
    deltaPos = delta;
    // Short drags leave switchDirection at zero, so Update tries again on its next run. An exact
    // diagonal does the same, since neither axis wins.
    if (deltaPos.Length() <= 0.1f) return;
    const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    if (ax > ay) {
        switchDirection.x = delta.x > 0 ? 1.0f : -1.0f;
    } else if (ax < ay) {
        switchDirection.y = delta.y > 0 ? 1.0f : -1.0f;
    }
    Square* cell = Cell();
    if (!cell) return;
    Square* target = nullptr;
    // The delta is the press position minus the pointer position, so its signs are reversed: a
    // press at x 3 with the pointer now at x 2 gives +1, a drag to the left.
    if (switchDirection.x == 1) target = cell->GetNeighborLeft();
    else if (switchDirection.x == -1) target = cell->GetNeighborRight();
    else if (switchDirection.y == 1) target = cell->GetNeighborBottom();
    else if (switchDirection.y == -1) target = cell->GetNeighborTop();
    neighborSquare = target;
    if (!target) return;
    switchItem = target->item;
    if (switchItem && target->type != SquareTypes::WIREBLOCK) StartCoroutine("Switching", Switching());
}

void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    neighborSquare = nullptr;
    switchItem = nullptr;
}

void Item::SetStrippedExtra(Vector3 dir) {
    // Only the axis matters, not the sign: a swap between columns gives horizontal stripes, one
    // between rows vertical stripes.
    nextType = std::fabs(dir.x) > std::fabs(dir.y) ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
}

Routine Item::Switching() {
    LevelManager& level = Level();
    World& w = world();
    Square* target = neighborSquare.Get();
    Item* other = switchItem.Get();
    Square* home = Cell();
    if (switchDirection == Vector3::Zero() || !target || !other || !home) {
        ResetDrag();
        co_return;
    }
    level.DragBlocked(true);

    // Tentative exchange, in the model only.
    target->item = this;
    // Both pieces keep their old square handles for now, so undoing the swap only means restoring
    // the two item pointers.
    home->item = other;
    const int matchesHereOneColor = static_cast<int>(target->FindMatchesAround(FindSeparating::NONE, 3).size());
    const int matchesInNeithborItem = static_cast<int>(home->FindMatchesAround(FindSeparating::NONE, 3).size());
    const bool thisItemHaveMatch = matchesHereOneColor > 3 && matchesInNeithborItem < 4;
    // From here the sum only decides whether the swap is allowed, with bonuses for special pairs.
    // A bomb and a plain piece with no match score 0 + 1 and pass; two ingredients are forced to
    // 0.
    int matchesHere = matchesHereOneColor + matchesInNeithborItem;
    const ItemsTypes d = currentType, o = other->currentType;
    if (d == ItemsTypes::BOMB) {
        if (o != ItemsTypes::INGREDIENT) ++matchesHere;
    } else if (o == ItemsTypes::BOMB) {
        if (d != ItemsTypes::INGREDIENT) ++matchesHere;
    }
    if (d != ItemsTypes::NONE && o != ItemsTypes::NONE) ++matchesHere;
    if (d == ItemsTypes::INGREDIENT && o == ItemsTypes::INGREDIENT) matchesHere = 0;

    // Pieces and cells can disappear while the slide is waiting, so they are held by handle and
    // looked up again afterwards instead of trusting the raw pointers.
    Handle<Item> otherHandle(other);
    Handle<Square> targetHandle(target), homeHandle(home);
    const Vector3 startPos = gameObject().Position();
    const auto animate = [&](Vector3 draggedFrom, Vector3 draggedTo, Vector3 otherFrom, Vector3 otherTo) -> Routine {
        const double startTime = w.clock.time;
        float distCovered = 0;
        while (distCovered < 1) {
            co_await NextPhysicsStep{};
            // Five times the elapsed seconds makes the slide last 0.2 seconds: 0.1 seconds in, it
            // is halfway. The cap at 1 lets the last step land exactly on the end point.
            distCovered = std::min(1.0f, static_cast<float>(w.clock.time - startTime) * 5);
            gameObject().SetPosition(Vector3::Lerp(draggedFrom, draggedTo, distCovered));
            if (Item* o2 = otherHandle.Get()) o2->gameObject().SetPosition(Vector3::Lerp(otherFrom, otherTo, distCovered));
        }
    };
    const Vector3 targetPos = target->gameObject().Position();
    co_await animate(startPos, targetPos + Vector3{0, 0, -0.3f}, targetPos + Vector3{0, 0, -0.2f}, startPos);

    other = otherHandle.Get();
    target = targetHandle.Get();
    home = homeHandle.Get();
    if (!other || !target || !home) {
        ResetDrag();
        co_return;
    }
    const bool hand = level.IsBoostActive(BoostType::Hand);
    const auto pair = [&](ItemsTypes a, ItemsTypes b) {
        return (d == a && other->currentType == b) || (d == b && other->currentType == a);
    };
    const bool forbidden = pair(ItemsTypes::BOMB, ItemsTypes::INGREDIENT) || pair(ItemsTypes::PACKAGE, ItemsTypes::INGREDIENT);
    // The hand boost permits a swap without a match and costs no move, but the forbidden pairs
    // stay forbidden even then.
    if ((matchesHere > 0 || matchesInNeithborItem > 0 || hand) && !forbidden) {
        if (!hand) {
            if (level.limitType == LIMIT::MOVES) level.Limit -= 1;
            level.moveID += 1;
        } else {
            level.ActivatedBoost(BoostType::None);
        }
        // These handles must be set before the checks below, which read Cell() to find the row,
        // column or surroundings to destroy.
        other->square = home;
        square = target;
        level.lastDraggedItem = this;

        if (matchesHereOneColor == 4 || matchesInNeithborItem == 4) {
            Item* striped = thisItemHaveMatch ? this : other;
            if (!thisItemHaveMatch) level.lastDraggedItem = other;
            striped->SetStrippedExtra(startPos - target->gameObject().Position());
        }
        // Runs after the striped choice so that a bomb can replace it. With 4 matches here and 5
        // at the other cell, the other piece is first marked striped and then becomes a bomb. Two
        // matches of 3 add up to 6 but satisfy neither inner test.
        if (matchesHere > 4) {
            if (thisItemHaveMatch && matchesHereOneColor > 4) {
                nextType = ItemsTypes::BOMB;
            } else if (!thisItemHaveMatch && matchesInNeithborItem > 4) {
                other->nextType = ItemsTypes::BOMB;
                level.lastDraggedItem = other;
            }
        }

        // Two bombs are handled by a single CheckChocoBomb call; the reverse call would set off
        // the double bomb again.
        const bool bothBombs = currentType == ItemsTypes::BOMB && other->currentType == ItemsTypes::BOMB;
        if (currentType != ItemsTypes::INGREDIENT) {
            if (other->currentType != ItemsTypes::INGREDIENT) {
                CheckChocoBomb(this, other);
                if (!bothBombs) CheckChocoBomb(other, this);
            }
            if (IsStriped(currentType) && IsStriped(other->currentType)) {
                // Whatever their own stripes, one piece clears its row and the other its column,
                // giving a cross.
                DestroyHorizontal();
                other->DestroyVertical();
            }
        }
        CheckPackageAndStripped(this, other);
        CheckPackageAndStripped(other, this);
        // The first call leaves both packages with kind NONE, so the reversed call finds nothing
        // to do.
        CheckPackageAndPackage(this, other);
        CheckPackageAndPackage(other, this);
        if (!bothBombs) level.FindMatches();
    } else {
        target->item = other;
        home->item = this;
        Level().events.moments.Raise(BoardEvent::SwapRefused);
        co_await animate(targetPos + Vector3{0, 0, -0.3f}, startPos, startPos, targetPos + Vector3{0, 0, -0.2f});
        // Drags stay blocked until the slide back is over, so no new swap starts on pieces still
        // out of place.
        level.DragBlocked(false);
    }
    ResetDrag();
}

// Only item1 is tested for being the bomb, so callers that do not know the order call it both
// ways. The effect depends on item2: a plain piece clears its colour, a striped piece or package
// spreads its kind over that colour, and a second bomb triggers the double blast.
void Item::CheckChocoBomb(Item* item1, Item* item2) {
    if (!item1 || !item2 || item1->currentType != ItemsTypes::BOMB) return;
    if (item1->currentType == ItemsTypes::INGREDIENT || item2->currentType == ItemsTypes::INGREDIENT) return;
    LevelManager& level = Level();
    switch (item2->currentType) {
        case ItemsTypes::NONE: DestroyColor(item2->COLOR); break;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED: level.SetTypeByColor(item2->COLOR, ItemsTypes::HORIZONTAL_STRIPPED); break;
        case ItemsTypes::PACKAGE: level.SetTypeByColor(item2->COLOR, ItemsTypes::PACKAGE); break;
        case ItemsTypes::BOMB:
            if (const Square* cell = Cell()) level.DestroyDoubleBomb(cell->col);
            break;
        default: break;
    }
    item1->DestroyItem(false, "", false);
}

void Item::CheckPackageAndStripped(Item* item1, Item* item2) {
    if (!item1 || !item2 || !IsStriped(item1->currentType) || item2->currentType != ItemsTypes::PACKAGE) return;
    const Square* cell = item2->Cell();
    if (!cell) return;
    int k = 0;
    for (Item* piece : Level().GetItemsAround(cell)) {
        if (!piece) continue;
        // The kinds alternate, starting with vertical, and empty entries do not advance the count.
        // They are written straight to currentType because DestroyPackage follows at once and each
        // piece it destroys goes off as its new kind.
        piece->currentType = k % 2 == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
        ++k;
    }
    item2->DestroyPackage();
}

void Item::CheckPackageAndPackage(Item* item1, Item* item2) {
    if (!item1 || !item2 || item1->currentType != ItemsTypes::PACKAGE || item2->currentType != ItemsTypes::PACKAGE) return;
    LevelManager& level = Level();
    // The whole area is gathered before anything is destroyed, because DestroyItem empties cells
    // and would leave gaps in the later lookups. Areas overlap, so a piece can be listed twice;
    // its second DestroyItem call returns at once.
    std::vector<Item*> collected;
    if (const Square* cell = item2->Cell()) {
        for (Item* piece : level.GetItemsAround(cell)) {
            if (!piece || !piece->Cell()) continue;
            for (Item* near : level.GetItemsAround(piece->Cell())) collected.push_back(near);
        }
    }
    for (Item* piece : collected) {
        if (piece && piece->currentType != ItemsTypes::BOMB && piece->currentType != ItemsTypes::INGREDIENT) {
            piece->DestroyItem(true, "", false);
        }
    }
    item1->DestroyPackage();
    item2->DestroyPackage();
}

void Item::DestroyColor(int p) {
    Level().events.moments.Raise(BoardEvent::ColorBombExploded);
    const std::vector<Item*> pieces = Level().GetAllItems();
    for (Item* piece : pieces) {
        // Special pieces of the colour are hit too and go off in turn. Ingredients, numbered from
        // 1001, and converted bombs, at 555, do not match an ordinary colour.
        if (piece->COLOR == p) piece->DestroyItem(true, "", true);
    }
}

}  // namespace sugarloop
