#pragma once

#include <vector>

#include "ui/BoostProduct.h"

namespace sugarloop {

class GameObject;
class LevelManager;
class World;

// Dresses the panels the level opens by name: the intro banner "PrePlay" on "Canvas"; the
// failure offer "PreFailed", the win panel "MenuComplete" and the booster shop "BoostShop" on
// "CanvasGlobal". The panels themselves belong to the scene; a missing one is left out.
class LevelPanels {
public:
    static void Build(World& world, LevelManager& level);
    // The shop's packs, one entry per booster kind in kind order.
    static std::vector<BoostProduct> DefaultProducts();

private:
    static void BuildPrePlay(World& world, GameObject& banner);
    static void BuildPreFailed(World& world, GameObject& panel, LevelManager& level);
    static void BuildMenuComplete(World& world, GameObject& panel);
    static void BuildBoostShop(World& world, GameObject& panel);
};

}  // namespace sugarloop
