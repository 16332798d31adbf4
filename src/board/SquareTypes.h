#pragma once

namespace sugarloop {

// Cell kinds. Level files store any decimal digit here, so values 8 and 9 occur too; the board
// builder treats them as an ordinary cell without obstacle.
enum class SquareTypes : int {
    NONE = 0,
    EMPTY = 1,
    BLOCK = 2,
    WIREBLOCK = 3,
    SOLIDBLOCK = 4,
    DOUBLEBLOCK = 5,
    UNDESTROYABLE = 6,
    THRIVING = 7,
};

}  // namespace sugarloop
