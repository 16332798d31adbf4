#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/AnimationClip.h"

namespace sugarloop {

// The clip table of one kind of object: a trigger of the same name as a clip plays that clip.
// Shared by every object of the kind, so it is built once as scene content.
class AnimatorController {
public:
    AnimatorController& Add(AnimationClip clip) {
        clips[clip.name] = std::move(clip);
        return *this;
    }
    // The clip an animator plays as soon as it wakes.
    AnimatorController& Entry(std::string name) {
        entry = std::move(name);
        return *this;
    }
    const std::string& EntryClip() const { return entry; }

    const AnimationClip* Clip(std::string_view name) const {
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::string entry;
};

}  // namespace sugarloop
