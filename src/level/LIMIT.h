#pragma once

namespace sugarloop {

// What runs out in a level: moves or seconds.
enum class LIMIT : int {
    MOVES = 0,
    TIME = 1,
};

}  // namespace sugarloop
