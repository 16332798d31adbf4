#pragma once

#include <array>
#include <string>

#include "level/LIMIT.h"
#include "level/Target.h"
#include "platform/Component.h"

namespace sugarloop {

// The goal icon on a level marker of the map: shows the goal kind of the level its parent
// ("Level7") stands for, or the clock for a timed level.
class MapTargetIcon : public Component {
public:
    int num = 0;
    // Pictures for the goals SCORE, COLLECT, INGREDIENT, BLOCKS, then for a timed level.
    std::array<std::string, 5> targetSprite{"icon_goal_score", "icon_goal_collect", "icon_goal_ingredient", "icon_goal_blocks", "icon_limit_time"};
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;

    void OnEnable() override;
    // Reads the goal and limit kind of level n; a missing level leaves both as they were.
    void LoadLevel(int n);

private:
    Routine ShowGoal();
};

}  // namespace sugarloop
