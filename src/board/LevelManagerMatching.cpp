/*
 * Finds the runs on the board and carries out one destruction pass over them. GetMatches fills
 * newCombines, MatchPass copies it, chooses which piece becomes a special one and destroys the
 * runs and the queued pieces. lastDraggedItem links the steps: it names the piece that receives
 * the special type and is cleared when the pass ends.
 */
#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

// Adds an item once per search: its stamp equals the current countedMark if it is already listed.
void LevelManager::MarkCounted(Item* item) {
    if (item->countedMark == countedMark) return;
    item->countedMark = countedMark;
    countedSquares.push_back(item);
}

// The result refers to newCombines, which the next call clears, so a caller that searches again
// has to copy it first.
std::vector<std::vector<Item*>>& LevelManager::GetMatches(FindSeparating separating, int matches) {
    newCombines.clear();
    // A new number makes all earlier stamps stale without visiting the pieces.
    ++countedMark;
    matchGrid.FindRuns(*this, separating, matches, newCombines);
    const auto explored = matchGrid.Explored();
    countedSquares.assign(explored.begin(), explored.end());
    for (Item* piece : countedSquares) piece->countedMark = countedMark;
    return newCombines;
}

// Looks for a piece of a horizontal run that also stands in a vertical run of three or more, as in
// an L or T shape. A dragged item already set keeps its role; otherwise the crossing piece takes
// it.
bool LevelManager::CheckExtraPackage(const std::vector<std::vector<Item*>>& rows) {
    std::vector<Item*> column;
    for (const auto& run : rows) {
        for (Item* piece : run) {
            Square* cell = piece->Cell();
            if (!cell) continue;
            cell->FindMatchesAround(FindSeparating::VERTICAL, 3, column);
            if (column.size() >= 3) {
                if (!lastDraggedItem) lastDraggedItem = piece;
                return true;
            }
        }
    }
    return false;
}

void LevelManager::FindMatches() { StartCoroutine("FallingDown", FallingDown()); }

// A run of 4 makes one random piece striped, a longer one makes a bomb. Setting lastDraggedItem
// stops later runs of the same pass from getting a special piece.
void LevelManager::ApplyCascadeSpecial(const std::vector<Item*>& run) {
    Random& random = world().random;
    const int length = static_cast<int>(run.size());
    if (length < 4) return;
    Item* chosen = run[static_cast<size_t>(random.Range(0, length))];
    if (length == 4) {
        chosen->nextType = random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
    } else {
        chosen->nextType = ItemsTypes::BOMB;
    }
    lastDraggedItem = chosen;
}

Routine LevelManager::MatchPass() {
    // Copied before the package check, whose own search overwrites newCombines.
    combinedItems = GetMatches(FindSeparating::NONE, 3);
    // The package check looks at the horizontal runs only; it rebuilds the search state.
    const auto packageCheck = [this] {
        auto rows = GetMatches(FindSeparating::HORIZONTAL, 3);
        return CheckExtraPackage(rows);
    };
    if (packageCheck()) {
        if (Item* special = lastDraggedItem.Get()) special->nextType = ItemsTypes::PACKAGE;
    }
    if (!combinedItems.empty()) ++combo;

    // Pieces are held by handle: a pause lets other routines destroy them first.
    std::vector<std::vector<Handle<Item>>> runs;
    for (const auto& run : combinedItems) runs.emplace_back(run.begin(), run.end());
    for (auto& run : runs) {
        if (!lastDraggedItem) {
            std::vector<Item*> live;
            for (auto& h : run) {
                if (h) live.push_back(h.Get());
            }
            ApplyCascadeSpecial(live);
        }
        for (auto& h : run) {
            Item* piece = h.Get();
            if (!piece) continue;
            if (piece->currentType != ItemsTypes::NONE) {
                co_await WaitSeconds{0.1f};
                // The piece may be gone after the pause, so the handle is asked again.
                piece = h.Get();
                if (!piece) continue;
            }
            piece->DestroyItem(true, "", false);
        }
    }

    std::vector<Handle<Item>> queued;
    // Swapping empties the queue first: pieces queued while these are destroyed wait for the next
    // pass and cannot disturb the loop.
    queued.swap(destroyAnyway);
    for (auto& h : queued) {
        if (Item* piece = h.Get()) piece->DestroyItem(true, "", true);
    }

    if (lastDraggedItem) {
        packageCheck();
        if (Item* special = lastDraggedItem.Get(); special && special->nextType != ItemsTypes::NONE) {
            co_await WaitSeconds{0.5f};
        }
        lastDraggedItem = nullptr;
    }
}

}  // namespace sugarloop
