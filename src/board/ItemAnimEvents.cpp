/*
 * Passes the finished message of an explosion to its piece, which lets a waiting DestroyCor go on.
 */
#include "board/ItemAnimEvents.h"

#include "board/Item.h"

namespace sugarloop {

bool ItemAnimEvents::HandleMessage(std::string_view message) {
    if (message != "SetAnimationDestroyingFinished") return false;
    if (Item* piece = item.Get()) piece->SetAnimationDestroyingFinished();
    return true;
}

}  // namespace sugarloop
