/*
 * Turns queued input events into one frame's pointer and back state, leaving for later frames
 * whatever would hide an event already reported.
 */
#include "platform/Input.h"

namespace sugarloop {

void Input::BeginFrame() {
    pressedThisFrame = releasedThisFrame = backThisFrame = false;
    while (!queue.empty()) {
        const Event e = queue.front();
        const bool button = e.kind == Kind::Press || e.kind == Kind::Release;
        // Press, move, release takes two frames: the press and move now, the release next, so a
        // quick tap is seen going down and coming up.
        if (button && (pressedThisFrame || releasedThisFrame)) break;
        if (e.kind == Kind::Back && backThisFrame) break;
        queue.pop_front();
        switch (e.kind) {
            case Kind::Press:
                position = {e.x, e.y, 0};
                pressedThisFrame = held = true;
                break;
            case Kind::Release:
                position = {e.x, e.y, 0};
                releasedThisFrame = true;
                held = false;
                break;
            case Kind::Move:
                position = {e.x, e.y, 0};
                break;
            case Kind::Back:
                backThisFrame = true;
                break;
        }
    }
}

}  // namespace sugarloop
