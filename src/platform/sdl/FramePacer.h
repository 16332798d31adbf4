#pragma once

#include <chrono>
#include <optional>

namespace sugarloop {

// Keeps frames from coming faster than a rate by sleeping (never spinning), and measures the
// time between them for the game's clock.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until a frame at `framesPerSecond` is due, then returns the seconds since the
    // previous frame, at most `longestFrame` so that a stall does not leap the game ahead. The
    // first call returns at once, with one period.
    float Wait(double framesPerSecond);
    // How long until a frame at `framesPerSecond` is due; zero when it is.
    Clock::duration Left(double framesPerSecond) const;
    // The next frame is due at once, like the first.
    void Restart() { previous.reset(); }

    static constexpr float longestFrame = 0.1f;

private:
    std::optional<Clock::time_point> previous;
};

}  // namespace sugarloop
