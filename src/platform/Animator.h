#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"

namespace sugarloop {

// Plays the clips of a controller in scaled time. Clip events are sent as messages to the
// object's components. Bools and ints are kept for the renderer and for tests.
class Animator : public Component {
public:
    explicit Animator(const AnimatorController* controller = nullptr) : Component(UpdateOnly{}), controller(controller) {}

    void SetTrigger(std::string_view trigger);
    void SetBool(std::string_view name, bool value) { bools[std::string(name)] = value; }
    void SetInteger(std::string_view name, int value) { ints[std::string(name)] = value; }
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // How many times the trigger was set over the animator's life.
    int TriggerCount(std::string_view trigger) const;

    const AnimationClip* CurrentClip() const { return clip; }
    float ClipTime() const { return clipTime; }
    // 0 … 1 through the current clip.
    float NormalizedTime() const;

    void Awake() override;
    void Update() override;

    const AnimatorController* controller;

private:
    const AnimationClip* clip = nullptr;
    float clipTime = 0;
    size_t nextEvent = 0;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> ints;
    // How often each trigger was set: an animator sees only a few, so they are kept in a row.
    std::vector<std::pair<std::string, int>> triggers;
};

}  // namespace sugarloop
