#pragma once

namespace sugarloop {

// The goal of a level.
enum class Target : int {
    SCORE = 0,
    COLLECT = 1,
    INGREDIENT = 2,
    BLOCKS = 3,
};

}  // namespace sugarloop
