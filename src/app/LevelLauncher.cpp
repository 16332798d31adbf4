#include "app/LevelLauncher.h"

#include "level/GameState.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "scene/BoardScene.h"
#include "ui/PanelActions.h"

namespace sugarloop {

bool LevelLauncher::Start(World& world, BoardScene& scene, int level) {
    world.Prefs().SetInt(ProfileKeys::OpenLevel.name, level);
    // The scene's first run opens the main menu; the level goes past it, as its play button and
    // the level's start panel would, and is prepared.
    world.Step(0);
    PanelActions::Show(world, "MainMenu", false);
    scene.level->gameStatus(GameState::PrepareGame);
    // The start banner shows the goals; when it ends the board is built and slides in, and
    // play starts by itself.
    return scene.level->levelLoaded;
}

void LevelLauncher::OpenMainMenu(World& world, BoardScene& scene) {
    // The scene's first run opens the main menu, over the map; its play button leads on.
    world.Step(0);
    scene.level->EnableMap(true);
}

}  // namespace sugarloop
