#pragma once

namespace sugarloop {

// The kind of a piece.
enum class ItemsTypes : int {
    NONE = 0,                 // plain coloured piece
    VERTICAL_STRIPPED = 1,    // clears its column when destroyed
    HORIZONTAL_STRIPPED = 2,  // clears its row when destroyed
    PACKAGE = 3,              // clears the 3×3 cells around it when destroyed
    BOMB = 4,                 // colour bomb
    INGREDIENT = 5,           // has to be brought down to the bottom
};

inline bool IsStriped(ItemsTypes t) { return t == ItemsTypes::VERTICAL_STRIPPED || t == ItemsTypes::HORIZONTAL_STRIPPED; }

}  // namespace sugarloop
