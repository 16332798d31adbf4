#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <string_view>

namespace sugarloop {

class AnimationManager;
class GameObject;
class World;

// Gives every global panel, and the level start banner, its panel controller.
class PanelControllers {
public:
    static void Attach(World& world);
    using Builder = std::function<void(World&, GameObject&, AnimationManager&)>;
    // Fills in each named global panel that exists and has its controller.
    static void Dress(World& world, std::initializer_list<std::pair<std::string_view, Builder>> builders);
};

}  // namespace sugarloop
