#pragma once

#include <chrono>
#include <utility>

union SDL_Event;

namespace sugarloop {

class Input;
class SdlWindow;

// Turns SDL's events into the game's input: the left mouse button and one finger are the
// pointer, in reference canvas pixels; Escape and the Android back key are the back key.
class SdlEventPump {
public:
    SdlEventPump(SdlWindow& window, Input& input) : window(window), input(input) {}

    // Handles every waiting event. False once the player closed the window.
    bool Pump();
    // Sleeps until an event comes or `time` is up, and handles the event; true when one came.
    bool Await(std::chrono::nanoseconds time);
    // True once after the window was uncovered or resized: what it showed must be drawn again.
    bool TakeExposed() { return std::exchange(exposed, false); }

private:
    void Handle(const SDL_Event& event);

    SdlWindow& window;
    Input& input;
    bool quit = false;
    bool exposed = false;
    // The finger that acts as the pointer; others are ignored until it lifts.
    long long finger = -1;
};

}  // namespace sugarloop
