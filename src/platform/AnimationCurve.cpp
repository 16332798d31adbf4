/*
 * Evaluates a curve by easing between neighbouring keys, holding the end values outside them.
 */
#include "platform/AnimationCurve.h"

namespace sugarloop {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            // t is past a, so the divisor is positive. For u = 0.25, s is 0.15625.
            const float u = (t - a.time) / (b.time - a.time);
            // Hermite with zero tangents.
            const float s = u * u * (3 - 2 * u);
            return a.value + (b.value - a.value) * s;
        }
    }
    return keys.back().value;
}

}  // namespace sugarloop
