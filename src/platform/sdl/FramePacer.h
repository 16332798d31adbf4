#pragma once

#include <chrono>

namespace sugarloop {

// Keeps frames from coming faster than a rate by sleeping (never spinning), and measures the
// time between them for the game's clock.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until a frame at `framesPerSecond` is due, then returns the seconds since the
    // previous frame, at most `longestFrame` so that a stall does not leap the game ahead.
    float Wait(double framesPerSecond);

    static constexpr float longestFrame = 0.1f;

private:
    Clock::time_point previous = Clock::now();
};

}  // namespace sugarloop
