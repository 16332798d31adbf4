/*
 * Chooses the board's backdrop from the level number each time the object is enabled. OnEnable
 * passes the current level to PictureFor and gives the result to whichever of Image and
 * SpriteRenderer the object has.
 */
#include "ui/Background.h"

#include <algorithm>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"

namespace sugarloop {

std::string Background::PictureFor(int level) const {
    if (pictures.empty()) return {};
    // The small subtraction keeps multiples of thirty in the lower group: level 30 gives 0.99, cut
    // to 0, and level 31 gives about 1.02, cut to 1. The clamp below then bounds the index at both
    // ends.
    const int group = static_cast<int>(static_cast<double>(level) / 30.0 - 0.01);
    return pictures[static_cast<size_t>(std::clamp(group, 0, static_cast<int>(pictures.size()) - 1))];
}

void Background::OnEnable() {
    if (!LevelManager::THIS || pictures.empty()) return;
    const std::string picture = PictureFor(LevelManager::THIS->currentLevel);
    if (auto* image = gameObject().GetComponent<Image>()) image->sprite = picture;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->sprite = picture;
}

}  // namespace sugarloop
