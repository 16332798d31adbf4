/*
 * Drains SDL's event queue and passes what matters to the game's input as presses, moves, releases
 * and back requests. Pump empties the queue without waiting, while Await sleeps for a single
 * event; both go through Handle. Handle also sets the quit and exposed flags, which callers learn
 * of through Pump's result and TakeExposed. Mouse and touch positions are converted to canvas
 * coordinates before they are queued.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include "platform/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace sugarloop {

bool SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // The flag is not cleared again, so a quit that Await handled is still reported by the next
    // Pump.
    return !quit;
}

bool SdlEventPump::Await(std::chrono::nanoseconds time) {
    // Whole milliseconds: the frame pacer sleeps the rest.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    SDL_Event event;
    // Rounded down: 2.7 ms waits 2, and 0.9 ms returns false at once, leaving waiting events to
    // Pump.
    if (ms <= 0 || !SDL_WaitEventTimeout(&event, static_cast<int>(ms))) return false;
    Handle(event);
    return true;
}

void SdlEventPump::Handle(const SDL_Event& event) {
    const auto toCanvas = [this](float x, float y) { return window.PointerFit().WindowToReference(x, y); };
    const auto fingerToCanvas = [this](const SDL_TouchFingerEvent& f) {
        int w = 0, h = 0;
        // SDL gives finger positions as fractions of the window, so 0.5 in a window 400 wide is
        // 200, the same units as the mouse.
        SDL_GetWindowSize(window.Window(), &w, &h);
        return window.PointerFit().WindowToReference(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
    };
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                exposed = true;
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the key down goes back one step only.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input.QueueBack();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const auto p = toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.QueuePress(p.x, p.y);
            } else {
                input.QueueRelease(p.x, p.y);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const auto p = toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.QueueMove(p.x, p.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // The first finger down claims the pointer. If finger 3 holds it, the events of finger
            // 4 stop at the next check.
            if (event.type == SDL_FINGERDOWN && finger < 0) finger = f.fingerId;
            if (f.fingerId != finger) break;
            const auto p = fingerToCanvas(f);
            if (event.type == SDL_FINGERDOWN) {
                input.QueuePress(p.x, p.y);
            } else if (event.type == SDL_FINGERMOTION) {
                input.QueueMove(p.x, p.y);
            } else {
                // Frees the pointer for the next finger that goes down; one already resting on the
                // screen does not take over, as its moves still fail the check above.
                finger = -1;
                input.QueueRelease(p.x, p.y);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace sugarloop
