#include "app/LevelLauncher.h"

#include "level/BoardScene.h"
#include "level/GameState.h"
#include "level/LevelManager.h"
#include "platform/World.h"

namespace sugarloop {

bool LevelLauncher::Start(World& world, BoardScene& scene, int level) {
    world.Prefs().SetInt("OpenLevel", level);
    // The scene's first run opens the main menu; then the level is prepared.
    world.Step(0);
    scene.level->gameStatus(GameState::PrepareGame);
    if (!scene.level->levelLoaded) return false;
    // The start banner has shown the goals; the board slides in and starts play by itself.
    scene.level->gameStatus(GameState::WaitForPopup);
    return true;
}

}  // namespace sugarloop
