#pragma once

#include <cstddef>
#include <vector>

namespace sugarloop {

// Keys with flat tangents: the value eases in and out of every key.
class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) : keys(std::move(keys)) {}

    float Evaluate(float time) const;
    float Length() const { return keys.empty() ? 0 : keys.back().time; }

private:
    std::vector<Key> keys;
};

}  // namespace sugarloop
