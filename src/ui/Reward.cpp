/*
 * Swaps the reward icon's sprite by index, ignoring an index outside the list or an unset icon.
 */
#include "ui/Reward.h"

#include "platform/Image.h"

namespace sugarloop {

void Reward::SetIconSprite(int i) {
    if (i < 0 || i >= static_cast<int>(sprites.size()) || !icon) return;
    icon->sprite = sprites[static_cast<size_t>(i)];
}

}  // namespace sugarloop
