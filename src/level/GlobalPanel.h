#pragma once

#include <string_view>

namespace sugarloop {

class GameObject;
class World;

// The child `name` of "CanvasGlobal", where the game's panels live; null when there is none.
GameObject* GlobalPanel(World& world, std::string_view name);

}  // namespace sugarloop
