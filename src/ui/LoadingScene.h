#pragma once

#include <functional>
#include <vector>

#include "platform/ObjectId.h"

namespace sugarloop {

class LoadingProgress;
class World;

// The scene the game opens on: a canvas of its own with the loading screen, and its own input
// object. The loading screen runs `steps`, one a frame, as the load of the game scene. The game
// scene has canvases of the same names, so it is opened between two frames once the loading scene
// has gone: a look-up by name never finds the wrong one, and opening may run frames of its own.
class LoadingScene {
public:
    enum class Stage { Loading, Open, Failed };

    // `openGame` builds the game scene and returns false when it could not (the reason is
    // logged). `loadNextFrame` skips the second of grace the loading screen keeps at the end.
    LoadingScene(World& world, std::vector<std::function<void()>> steps, std::function<bool()> openGame, bool loadNextFrame);
    LoadingScene(const LoadingScene&) = delete;
    LoadingScene& operator=(const LoadingScene&) = delete;

    // Called between frames: opens the game scene once the loading scene has gone.
    Stage AfterFrame();
    Stage stage() const { return current; }
    // Pieces of the load are still to run, or the game scene comes in with the next frame: the
    // frames until then only show the load's progress, so they need not wait for their time.
    bool Hurrying() const { return current == Stage::Loading && (stepsLeft > 0 || finishing); }
    // The loading screen has gone from this frame and the game scene is not in yet: a frame
    // with nothing to show.
    bool Between() const;

private:
    World& world;
    std::function<bool()> openGame;
    ObjectId canvas;
    Stage current = Stage::Loading;
    size_t stepsLeft = 0;
    bool finishing = false;
};

}  // namespace sugarloop
