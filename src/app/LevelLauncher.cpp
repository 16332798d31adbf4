#include "app/LevelLauncher.h"

#include "level/BoardScene.h"
#include "level/GameState.h"
#include "level/LevelManager.h"
#include "platform/World.h"

namespace sugarloop {

bool LevelLauncher::Start(World& world, BoardScene& scene, int level) {
    world.Prefs().SetInt("OpenLevel", level);
    scene.level->LoadLevel();
    if (!scene.level->levelLoaded) return false;
    // The board slides in and then switches the level to playing by itself.
    scene.level->gameStatus(GameState::WaitForPopup);
    return true;
}

}  // namespace sugarloop
