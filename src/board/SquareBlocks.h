#pragma once

#include "board/SquareTypes.h"

namespace sugarloop {

// One board position as a level file describes it: the floor and the obstacle on top.
struct SquareBlocks {
    SquareTypes block = SquareTypes::EMPTY;
    SquareTypes obstacle = SquareTypes::NONE;

    bool operator==(const SquareBlocks&) const = default;
};

}  // namespace sugarloop
