#pragma once

#include <functional>
#include <string_view>

namespace sugarloop {

class AnimationManager;
class GameObject;
class World;

// Gives every global panel, and the level start banner, its panel controller.
class PanelControllers {
public:
    static void Attach(World& world);
    // Fills in the global panel `name` when it exists and has its controller.
    static void Dress(World& world, std::string_view name,
                      const std::function<void(World&, GameObject&, AnimationManager&)>& build);
};

}  // namespace sugarloop
