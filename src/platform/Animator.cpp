#include "platform/Animator.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
template <typename Counts>
auto FindCount(Counts& counts, std::string_view name) {
    return std::find_if(counts.begin(), counts.end(), [name](const auto& c) { return c.first == name; });
}
}  // namespace

void Animator::Awake() {
    if (controller && !controller->EntryClip().empty()) SetTrigger(controller->EntryClip());
}

void Animator::SetTrigger(std::string_view trigger) {
    const auto counted = FindCount(triggers, trigger);
    if (counted != triggers.end()) {
        ++counted->second;
    } else {
        if (triggers.empty()) triggers.reserve(4);
        triggers.emplace_back(std::string(trigger), 1);
    }
    if (!controller) return;
    if (const AnimationClip* next = controller->Clip(trigger)) {
        clip = next;
        clipTime = 0;
        nextEvent = 0;
        SetUpdateIdle(false);
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
}

int Animator::TriggerCount(std::string_view trigger) const {
    const auto counted = FindCount(triggers, trigger);
    return counted == triggers.end() ? 0 : counted->second;
}

float Animator::NormalizedTime() const {
    if (!clip || clip->length <= 0) return 1;
    return std::min(1.0f, clipTime / clip->length);
}

void Animator::Update() {
    if (!clip) {
        SetUpdateIdle(true);
        return;
    }
    clipTime += world().clock.deltaTime;
    // Events are sent one at a time: a handler may start another clip.
    const AnimationClip* playing = clip;
    while (clip == playing && nextEvent < playing->events.size() && playing->events[nextEvent].time <= clipTime) {
        // The clip is the controller's, which outlives its animators: the name holds while it is sent.
        const std::string& message = playing->events[nextEvent++].message;
        gameObject().SendMessage(message);
    }
    if (clip == playing && clipTime >= playing->length) {
        if (playing->loop && playing->length > 0) {
            clipTime -= playing->length;
            nextEvent = 0;
        } else {
            clipTime = playing->length;
            // Run out with all its events sent, the clip holds its last pose until the next one.
            SetUpdateIdle(nextEvent >= playing->events.size());
        }
    }
}

}  // namespace sugarloop
