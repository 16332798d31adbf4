#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace sugarloop {

class GameObject;
class LevelsMap;
class LoadingProgress;
class LoadingTask;
class World;

// Dresses the scene's map object for the running game: the level-selection map drawn under
// "Canvas" and the handler that opens the start panel for a chosen level. Also builds the
// loading screen that comes before the game scene.
class MapBuilder {
public:
    static LevelsMap& Build(World& world, GameObject& map, GameObject& canvas);
    // The loading screen, full size under `canvas`: picture, progress bar and text. It starts
    // loading at once through `loadScene` and removes itself when the game scene is in;
    // `loadNextFrame` lets the game scene in without the second of grace.
    static LoadingProgress& BuildLoading(World& world, GameObject& canvas,
                                         std::function<std::unique_ptr<LoadingTask>(std::string_view scene)> loadScene,
                                         bool loadNextFrame = false);

private:
    // The bar over the map: lives, gems, settings and the main menu.
    static void BuildBar(World& world, GameObject& view);
};

}  // namespace sugarloop
