#pragma once

namespace sugarloop {

class AI;
class Camera;
class GameObject;
class LevelManager;
class World;

// The objects the board needs in a scene: camera, sound bank, level controller, move search
// and the board object. Shared by the game, the tools and the tests. A world without cosmetics
// gets no sound, HUD or map: the rules never wait on them.
class BoardScene {
public:
    static BoardScene Build(World& world);

    Camera* camera = nullptr;
    LevelManager* level = nullptr;
    AI* ai = nullptr;
    GameObject* gameField = nullptr;
    GameObject* canvas = nullptr;
    GameObject* canvasGlobal = nullptr;
};

}  // namespace sugarloop
