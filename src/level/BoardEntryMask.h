#pragma once

#include "platform/Component.h"

namespace sugarloop {

// New pieces come in through the board's top edge: a piece whose centre is still above the top
// row is not drawn, so pieces dropping in never cover the HUD over the board.
class BoardEntryMask : public Component {
public:
    void LateUpdate() override;
};

}  // namespace sugarloop
