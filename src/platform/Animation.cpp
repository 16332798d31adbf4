/*
 * Moves the object along the playing clip's curves each update and sends the events whose time has
 * come.
 */
#include "platform/Animation.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

bool Animation::Play(std::string_view name) {
    auto it = clips.find(name);
    // An unknown name leaves the current clip running.
    if (it == clips.end()) return false;
    playing = &it->second;
    time = 0;
    nextEvent = 0;
    SetUpdateIdle(false);
    Apply();
    return true;
}

void Animation::Apply() {
    Vector3 p = gameObject().localPosition();
    if (playing->x) p.x = playing->x->Evaluate(time);
    if (playing->y) p.y = playing->y->Evaluate(time);
    gameObject().SetLocalPosition(p);
}

void Animation::Update() {
    // Between clips there is nothing to move: Update sleeps until the next Play.
    if (!playing) {
        SetUpdateIdle(true);
        return;
    }
    time += world().clock.deltaTime;
    const PositionClip* clip = playing;
    Apply();
    // A handler may call Play; the old clip's remaining events are then dropped.
    while (playing == clip && nextEvent < clip->events.size() && clip->events[nextEvent].time <= time) {
        // Copied, because a handler may replace the clip through AddClip.
        const std::string message = clip->events[nextEvent++].message;
        gameObject().SendMessage(message);
    }
    if (playing == clip && time >= clip->length) playing = nullptr;
}

}  // namespace sugarloop
