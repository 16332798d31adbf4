#pragma once

#include <string>

namespace sugarloop {

class LevelManager;

// What the tokens of a printed board mean (docs/board-notation.md), for the ones that are on it.
class BoardLegend {
public:
    // "legend: . cell, b block; 0 red, 3 blue, Nv vertical stripe of colour N, - no piece\n"
    static std::string Describe(const LevelManager& level);
};

}  // namespace sugarloop
