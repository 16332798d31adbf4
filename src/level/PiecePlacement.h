#pragma once

#include "board/ItemsTypes.h"

namespace sugarloop {

// One cell of a piece layout: no piece, or a piece of a colour and kind. Ingredients carry their
// ingredient number (1 or 2) as colour; colour bombs have none.
struct PiecePlacement {
    bool empty = true;
    int color = 0;
    ItemsTypes kind = ItemsTypes::NONE;

    bool operator==(const PiecePlacement&) const = default;
};

}  // namespace sugarloop
