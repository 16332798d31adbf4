#pragma once

#include <string>
#include <vector>

#include "level/GameState.h"
#include "scene/SimSwipe.h"

namespace sugarloop {

// How one simulated play of a level ended.
struct SimResult {
    // The level reached Win or GameOver within the time allowed.
    bool finished = false;
    bool won = false;
    GameState finalState = GameState::MainMenu;
    int score = 0;
    int stars = 0;
    int movesUsed = 0;
    double seconds = 0;
    std::vector<SimSwipe> swipes;
    std::string board;
};

}  // namespace sugarloop
