#pragma once

#include <string>

#include "platform/Vector3.h"
#include "player/BoostType.h"

namespace sugarloop {

class BoostIcon;
class GameObject;
class LevelManager;
class World;

// Lays out the in-level HUD on "Canvas" for the portrait canvas — the top bar with the limit,
// the goals, the score and its bar with the star markers; the booster buttons at the bottom;
// LandscapeHud stacks the two bars beside the board on a landscape canvas — and dresses the level
// panels. Sets the level's handles to the goal panels and the star effects.
class HudBuilder {
public:
    static void Build(World& world, LevelManager& level);
    // Dresses the level's moments of feedback on "Canvas": the compliments on a cascade, the
    // reshuffle notice, the goal-reached banner and the bonus banner.
    static void BuildMoments(World& world, GameObject& canvas);
    // A booster button with its stock badge, tick, buy marker and lock; an empty stock opens
    // the booster shop for its kind.
    static BoostIcon& BoosterButton(World& world, GameObject& parent, std::string name, Vector3 anchor, Vector3 offset,
                                    BoostType type, const char* sprite);

    // Top bar: its bottom edge, in canvas pixels; the board is laid out below it.
    static constexpr float topBarBottom = 262;
    // Booster bar: its top edge.
    static constexpr float boosterBarTop = 1100;

private:
    static void BuildTopBar(World& world, GameObject& canvas, LevelManager& level);
    static void BuildGoals(World& world, GameObject& bar, LevelManager& level);
    static void BuildScoreBar(World& world, GameObject& bar, LevelManager& level);
    static void BuildBoosters(World& world, GameObject& canvas);
};

}  // namespace sugarloop
