/*
 * Holds the map's shared pointer, null until a map registers.
 */
#include "social/FriendsMap.h"

namespace sugarloop {

WorldLocal<FriendsMap*> FriendsMap::Instance = nullptr;

}  // namespace sugarloop
