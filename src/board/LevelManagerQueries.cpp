/*
 * Answers questions about the board's pieces and cells, by position or by kind, and changes the
 * type of all pieces of one colour. Positional queries go through GetSquare and keep null entries
 * for cells without a piece, whereas queries by kind filter allItems and return pieces only.
 * SetTypeByColor is the one that alters pieces, and it may queue them in destroyAnyway for the
 * next cascade pass.
 */
#include <algorithm>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/World.h"

namespace sugarloop {

// The index in the result is the column, so null entries have to stay in place.
std::vector<Item*> LevelManager::GetRow(int row) const {
    std::vector<Item*> line;
    for (int col = 0; col < maxCols; ++col) {
        const Square* s = GetSquare(col, row, true);
        line.push_back(s ? s->Piece() : nullptr);
    }
    return line;
}

// As with a row, null entries keep the index equal to the row number.
std::vector<Item*> LevelManager::GetColumn(int col) const {
    std::vector<Item*> line;
    for (int row = 0; row < maxRows; ++row) {
        const Square* s = GetSquare(col, row, true);
        line.push_back(s ? s->Piece() : nullptr);
    }
    return line;
}

// Cells without a destroyable obstacle are left out, so the index says nothing about the column.
std::vector<Square*> LevelManager::GetRowSquaresObstacles(int row) const {
    std::vector<Square*> found;
    for (int col = 0; col < maxCols; ++col) {
        Square* s = GetSquare(col, row, true);
        if (s && s->IsHaveDestroybleObstacle()) found.push_back(s);
    }
    return found;
}

std::vector<Square*> LevelManager::GetColumnSquaresObstacles(int col) const {
    std::vector<Square*> found;
    for (int row = 0; row < maxRows; ++row) {
        Square* s = GetSquare(col, row, true);
        if (s && s->IsHaveDestroybleObstacle()) found.push_back(s);
    }
    return found;
}

// Row by row, one entry per cell: column 2 of row 1 on a board of 9 columns is entry 11.
std::vector<Item*> LevelManager::GetItems() const {
    std::vector<Item*> found;
    found.reserve(squaresArray.size());
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            const Square* s = GetSquare(col, row);
            found.push_back(s ? s->Piece() : nullptr);
        }
    }
    return found;
}

// Yields nine entries, row by row, with the piece of the square itself at index 4. The square must
// not be null.
std::vector<Item*> LevelManager::GetItemsAround(const Square* square) const {
    std::vector<Item*> found;
    found.reserve(9);
    for (int row = square->row - 1; row <= square->row + 1; ++row) {
        for (int col = square->col - 1; col <= square->col + 1; ++col) {
            const Square* s = GetSquare(col, row, true);
            found.push_back(s ? s->Piece() : nullptr);
        }
    }
    return found;
}

// Draws without repeats, as each chosen piece leaves the pool. The result is shorter than count
// when too few pieces qualify.
std::vector<Item*> LevelManager::GetRandomItems(int count) {
    std::vector<Item*> pool;
    for (Item* piece : allItems) {
        // A piece with a nextType already has a change pending, so it is passed over along with
        // special pieces and those being destroyed.
        if (piece->currentType == ItemsTypes::NONE && piece->nextType == ItemsTypes::NONE && !piece->destroying) pool.push_back(piece);
    }
    std::vector<Item*> chosen;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const size_t k = static_cast<size_t>(world().random.Range(0, static_cast<int>(pool.size())));
        chosen.push_back(pool[k]);
        pool.erase(pool.begin() + static_cast<long>(k));
    }
    return chosen;
}

std::vector<Item*> LevelManager::GetAllExtaItems() const {
    std::vector<Item*> found;
    for (Item* piece : allItems) {
        if (piece->currentType != ItemsTypes::NONE) found.push_back(piece);
    }
    return found;
}

// i has to be a valid index into ingrTarget, as it is not checked. An ingredient's colour is the
// base plus the number of its kind.
std::vector<Item*> LevelManager::GetIngredients(int i) const {
    std::vector<Item*> found;
    const int color = Item::ingredientColorBase + static_cast<int>(ingrTarget[static_cast<size_t>(i)]);
    for (Item* piece : allItems) {
        if (piece->currentType == ItemsTypes::INGREDIENT && piece->COLOR == color) found.push_back(piece);
    }
    return found;
}

void LevelManager::SetTypeByColor(int p, ItemsTypes type) {
    const std::vector<Item*> pieces = allItems;
    for (Item* piece : pieces) {
        if (piece->COLOR != p) continue;
        // Either striped type asks for stripes in general: the direction is drawn anew for each
        // piece.
        if (IsStriped(type)) {
            piece->nextType = world().random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
        } else {
            piece->nextType = type;
        }
        piece->ChangeType();
        // Turning a colour into plain pieces also marks them for destruction, which the next
        // MatchPass carries out.
        if (type == ItemsTypes::NONE) destroyAnyway.emplace_back(piece);
    }
}

}  // namespace sugarloop
