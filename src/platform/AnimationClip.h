#pragma once

#include <string>
#include <vector>

namespace sugarloop {

// A named clip of an animator: how long it runs and which events it raises on the way.
struct AnimationClip {
    struct Event {
        float time;
        std::string message;
    };
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Event> events;
};

}  // namespace sugarloop
