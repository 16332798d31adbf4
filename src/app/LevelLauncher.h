#pragma once

namespace sugarloop {

class BoardScene;
class World;

// Opens a level on a built board scene: the one place that knows how a level is started.
class LevelLauncher {
public:
    // False when the level's text is missing or faulty (the reason is logged).
    static bool Start(World& world, BoardScene& scene, int level);
};

}  // namespace sugarloop
