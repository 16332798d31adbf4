#pragma once

#include "scene/HeadlessBoard.h"

namespace sugarloop {

// One move of a simulated player: the piece at (col, row) dragged one cell.
struct SimSwipe {
    int col = 0;
    int row = 0;
    SwipeDirection direction = SwipeDirection::Right;

    bool operator==(const SimSwipe&) const = default;
};

}  // namespace sugarloop
