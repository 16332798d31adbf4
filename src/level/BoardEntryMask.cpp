#include "level/BoardEntryMask.h"

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace sugarloop {

void BoardEntryMask::LateUpdate() {
    const LevelManager* level = LevelManager::THIS;
    if (!level || level->squaresArray.empty()) return;
    const Square* first = level->GetSquare(0, 0, true);
    const Square* below = level->maxRows > 1 ? level->GetSquare(0, 1, true) : nullptr;
    if (!first) return;
    const float top = first->gameObject().Position().y;
    const float cell = below ? top - below->gameObject().Position().y : level->squareHeight;
    // World y grows upwards; half a cell above the top row's centres is the board's edge.
    const float edge = top + cell / 2;
    for (GameObject* object : world().Objects()) {
        if (!object->GetComponent<Item>()) continue;
        if (auto* picture = object->GetComponent<SpriteRenderer>()) picture->enabled = object->Position().y <= edge;
    }
}

}  // namespace sugarloop
