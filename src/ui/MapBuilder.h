#pragma once

namespace sugarloop {

class GameObject;
class LevelsMap;
class World;

// Dresses the scene's map object for the running game: the level-selection map drawn under
// "Canvas" and the handler that opens the start panel for a chosen level.
class MapBuilder {
public:
    static LevelsMap& Build(World& world, GameObject& map, GameObject& canvas);
};

}  // namespace sugarloop
