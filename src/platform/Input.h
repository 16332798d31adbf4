#pragma once

#include <deque>

#include "platform/Vector3.h"

namespace sugarloop {

// Pointer and back key, in screen pixels (origin top left, y down). Backends and tests queue
// events; each frame takes queued events up to the second change of the same kind, so a press
// and a release queued together still show up as separate frames' edges.
class Input {
public:
    void QueuePress(float x, float y) { queue.push_back({Kind::Press, x, y}); }
    void QueueMove(float x, float y) { queue.push_back({Kind::Move, x, y}); }
    void QueueRelease(float x, float y) { queue.push_back({Kind::Release, x, y}); }
    void QueueBack() { queue.push_back({Kind::Back, 0, 0}); }

    bool GetMouseButtonDown() const { return pressedThisFrame; }
    bool GetMouseButtonUp() const { return releasedThisFrame; }
    bool GetMouseButton() const { return held; }
    bool GetBackKeyDown() const { return backThisFrame; }
    Vector3 mousePosition() const { return position; }

    // Called by the frame loop once per frame.
    void BeginFrame();

private:
    enum class Kind { Press, Move, Release, Back };
    struct Event {
        Kind kind;
        float x, y;
    };
    std::deque<Event> queue;
    Vector3 position;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool backThisFrame = false;
};

}  // namespace sugarloop
