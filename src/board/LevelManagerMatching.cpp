#include "board/Item.h"
#include "board/RunFinder.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void LevelManager::MarkCounted(Item* item) {
    if (item->countedMark == countedMark) return;
    item->countedMark = countedMark;
    countedSquares.push_back(item);
}

bool LevelManager::IsCounted(const Item* item) const { return item->countedMark == countedMark; }

std::vector<std::vector<Item*>>& LevelManager::GetMatches(FindSeparating separating, int matches) {
    newCombines.clear();
    countedSquares.clear();
    ++countedMark;
    // Each cell's piece is resolved once; the walks then read them from here.
    boardPieces.assign(squaresArray.size(), nullptr);
    for (size_t i = 0; i < squaresArray.size(); ++i) boardPieces[i] = squaresArray[i] ? squaresArray[i]->Piece() : nullptr;
    const RunFinder finder(*this, [this](int col, int row) -> Item* {
        if (row >= maxRows || col >= maxCols || row < 0 || col < 0) return nullptr;
        const size_t index = static_cast<size_t>(col + row * maxCols);
        return index < boardPieces.size() ? boardPieces[index] : nullptr;
    });
    for (int col = 0; col < maxCols; ++col) {
        for (int row = 0; row < maxRows; ++row) {
            const size_t index = static_cast<size_t>(col + row * maxCols);
            if (!squaresArray[index]) continue;
            const Item* piece = boardPieces[index];
            if (piece && IsCounted(piece)) continue;
            finder.Around(col, row, separating, matches, scratchRun);
            if (static_cast<int>(scratchRun.size()) >= matches) newCombines.push_back(scratchRun);
        }
    }
    return newCombines;
}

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
                piece = h.Get();
                if (!piece) continue;
            }
            piece->DestroyItem(true, "", false);
        }
    }

    std::vector<Handle<Item>> queued;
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
