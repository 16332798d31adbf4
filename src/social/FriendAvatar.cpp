/*
 * Stores an arrived picture, and shows it when the entry has an image.
 */
#include "social/FriendAvatar.h"

#include "platform/Image.h"

namespace sugarloop {

void FriendAvatar::SetPicture(std::string sprite) {
    picture = std::move(sprite);
    if (Image* shown = image.Get()) shown->sprite = picture;
}

}  // namespace sugarloop
