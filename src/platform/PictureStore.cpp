/*
 * Keeps encoded pictures under generated names, with a mutex guarding both the map and the
 * counter.
 */
#include "platform/PictureStore.h"

namespace sugarloop {

std::string PictureStore::Add(std::string encoded) {
    std::lock_guard lock(mutex);
    std::string name = "picture_" + std::to_string(++made);
    pictures.emplace(name, std::make_shared<const std::string>(std::move(encoded)));
    return name;
}

std::shared_ptr<const std::string> PictureStore::Find(std::string_view sprite) const {
    std::lock_guard lock(mutex);
    auto it = pictures.find(sprite);
    // The caller shares ownership, so the bytes can be read after the lock is released.
    return it == pictures.end() ? nullptr : it->second;
}

}  // namespace sugarloop
