#pragma once

namespace sugarloop {

class World;

// Gives every global panel, and the level start banner, its panel controller.
class PanelControllers {
public:
    static void Attach(World& world);
};

}  // namespace sugarloop
