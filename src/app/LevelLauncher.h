#pragma once

namespace sugarloop {

class BoardScene;
class World;

// Opens a level or the map on a built board scene: the one place that knows how play begins.
class LevelLauncher {
public:
    // False when the level's text is missing or faulty (the reason is logged).
    static bool Start(World& world, BoardScene& scene, int level);
    // Opens the main menu over the level-selection map.
    static void OpenMainMenu(World& world, BoardScene& scene);
};

}  // namespace sugarloop
