#pragma once

namespace sugarloop {

// Which directions the run walker searches from a cell.
enum class FindSeparating : int {
    NONE = 0,        // both ways
    HORIZONTAL = 1,  // the row only
    VERTICAL = 2,    // the column only
};

}  // namespace sugarloop
