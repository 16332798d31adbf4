#pragma once

#include <cstdint>
#include <random>

#include "platform/Vector3.h"

namespace sugarloop {

// The game's one random generator. Draws are defined here, not by the standard library's
// distributions, so a seed gives the same game on every standard library.
class Random {
public:
    explicit Random(uint32_t seed = 1) : engine(seed) {}

    void Seed(uint32_t seed) { engine.seed(seed); }
    // Uniform integer in a … b−1; a when b ≤ a.
    int Range(int a, int b);
    // Uniform real in a … b, either end included.
    float Range(float a, float b);
    // Uniform point in the unit disc.
    Vector3 InsideUnitCircle();

private:
    std::mt19937 engine;
};

}  // namespace sugarloop
