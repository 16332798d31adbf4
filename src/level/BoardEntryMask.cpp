#include "level/BoardEntryMask.h"

#include "board/Item.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace sugarloop {

void BoardEntryMask::LateUpdate() {
    const LevelManager* level = LevelManager::THIS;
    // The field lives as long as the scene; its cells come and go with the levels, so the edge
    // is read from the field and the layout of its rows rather than from a cell.
    const GameObject* field = level ? level->GameField : nullptr;
    if (!field || !field->activeInHierarchy()) return;
    const float scale = field->LossyScale().y;
    // World y grows upwards; half a cell above the top row's centres is the board's edge.
    const float edge = field->Position().y + (level->firstSquarePosition.y + level->squareHeight / 2) * scale;
    for (Item* piece : level->GetAllItems()) {
        GameObject& object = piece->gameObject();
        if (auto* picture = object.GetComponent<SpriteRenderer>()) picture->enabled = object.Position().y <= edge;
    }
}

}  // namespace sugarloop
