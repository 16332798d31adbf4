#include "ui/LoadingScene.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"
#include "ui/LoadingProgress.h"
#include "ui/LoadingSteps.h"
#include "ui/MapBuilder.h"

namespace sugarloop {

LoadingScene::LoadingScene(World& world, std::vector<std::function<void()>> steps, std::function<bool()> openGame,
                           bool loadNextFrame)
    : world(world), openGame(std::move(openGame)), stepsLeft(steps.size()) {
    for (auto& step : steps) {
        step = [this, run = std::move(step)] {
            if (run) run();
            --stepsLeft;
        };
    }
    // Named like every scene's UI root, which is what gets drawn; it never meets the game's.
    GameObject& root = world.CreateObject("Canvas");
    canvas = root.Id();
    GameObject& input = world.CreateObject("EventSystem");
    input.AddComponent<UIEventSystem>();
    auto load = [this, steps = std::move(steps)](std::string_view) {
        // The loading screen removes itself as the game scene may come in; its canvas goes with it.
        return std::make_unique<LoadingSteps>(
            steps, [this] { this->world.Destroy(this->world.Resolve(canvas)); }, [this] { finishing = true; });
    };
    MapBuilder::BuildLoading(world, root, std::move(load), loadNextFrame).eventSys = &input;
}

bool LoadingScene::Between() const {
    const GameObject* root = world.Resolve(canvas);
    return current == Stage::Loading && (!root || root->IsDestroyed());
}

LoadingScene::Stage LoadingScene::AfterFrame() {
    if (current != Stage::Loading || world.Resolve(canvas)) return current;
    current = openGame() ? Stage::Open : Stage::Failed;
    return current;
}

}  // namespace sugarloop
