/*
 * Sets the picture from the current level's limit type; without an Image or a level manager it
 * stays as it was.
 */
#include "ui/MovesLabel.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace sugarloop {

void MovesLabel::Show() {
    auto* image = gameObject().GetComponent<Image>();
    if (!image || !LevelManager::THIS) return;
    image->sprite = sprites[LevelManager::THIS->limitType == LIMIT::TIME ? 1 : 0];
}

}  // namespace sugarloop
