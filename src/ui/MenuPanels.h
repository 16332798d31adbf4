#pragma once

namespace sugarloop {

class World;

// The contents of the menus a level passes through: the level start panel with its play button,
// the pause panel, the failure panel, and the way back to the map from the win panel. The
// buttons call the panels' controllers, so those are attached first.
class MenuPanels {
public:
    static void Build(World& world);
};

}  // namespace sugarloop
