#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace sugarloop {

class LevelManager;
class Text;

// One HUD label; what it shows is chosen by its object's name ("Score", "Limit", "Gems",
// "TargetIngr2", ...). Refreshed every frame.
class Counter_ : public Component {
public:
    Text* txt = nullptr;
    // Game time of the last time-out warning; 0 until it first sounds.
    float lastTime = 0;
    // The low-moves warning has sounded and waits for the moves to recover.
    bool alert = false;
    // Goal texts for score, blocks, ingredients and collect goals (scene content); in the
    // first, the word "scores" becomes the one-star score.
    std::array<std::string, 4> descriptions{"Reach the target score", "Clear all the blocks", "Bring the ingredients down",
                                            "Collect the pieces"};

    void OnEnable() override;
    void Start() override;
    void Update() override;

    static constexpr int lowMoves = 6;
    static constexpr int lowSeconds = 30;

private:
    std::string Shown(LevelManager* level);
    std::string GoalText(const LevelManager& level) const;
    std::string LimitText(const LevelManager& level);
    void Warn(bool warning);
};

}  // namespace sugarloop
