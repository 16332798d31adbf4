/*
 * Declares a component that keeps clips by name and plays one at a time: AddClip stores, Play
 * selects and Update advances.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AnimationClip.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"

namespace sugarloop {

// Plays clips built at run time from position curves (local x and y), with events.
class Animation : public Component {
public:
    // An axis without a curve keeps its position. Events must be in time order, as Update stops at
    // the first one not yet due.
    struct PositionClip {
        std::optional<AnimationCurve> x;
        std::optional<AnimationCurve> y;
        float length = 0;
        std::vector<AnimationClip::Event> events;
    };

    void AddClip(std::string name, PositionClip clip) { clips[std::move(name)] = std::move(clip); }
    bool Play(std::string_view name);
    bool IsPlaying() const { return playing != nullptr; }

    void Update() override;

private:
    void Apply();

    std::map<std::string, PositionClip, std::less<>> clips;
    // Points into clips, whose map entries stay put when others are added.
    const PositionClip* playing = nullptr;
    float time = 0;
    size_t nextEvent = 0;
};

}  // namespace sugarloop
