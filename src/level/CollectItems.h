#pragma once

namespace sugarloop {

// Piece kinds of a COLLECT goal: ItemN stands for piece colour N - 1.
enum class CollectItems : int {
    None = 0,
    Item1 = 1,
    Item2 = 2,
    Item3 = 3,
    Item4 = 4,
    Item5 = 5,
    Item6 = 6,
};

}  // namespace sugarloop
