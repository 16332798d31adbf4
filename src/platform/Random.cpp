/*
 * Turns raw 32-bit engine draws into integers, reals and points; rejected draws advance the engine
 * too, so they are part of a seed's sequence.
 */
#include "platform/Random.h"

namespace sugarloop {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    // For a span of 6, 2^32 % 6 is 4, so the four highest draws are rejected and each remainder is
    // equally likely.
    do {
        x = engine();
    } while (x >= limit);
    return static_cast<int>(a + static_cast<int64_t>(x % span));
}

float Random::Range(float a, float b) {
    // The divisor is the engine's highest draw, so unit can reach 1.
    const double unit = static_cast<double>(engine()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

Vector3 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y, 0};
    }
}

}  // namespace sugarloop
