/*
 * Spaces frames by sleeping until one period after the last frame, and reports the time that
 * really passed. Wait moves the stored time on; Left only reads it.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <thread>

namespace sugarloop {

namespace {
FramePacer::Clock::duration Period(double framesPerSecond) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}
}  // namespace

FramePacer::Clock::duration FramePacer::Left(double framesPerSecond) const {
    if (!previous) return {};
    // A frame already overdue would give a negative time, so it is raised to zero.
    return std::max(Clock::duration{}, *previous + Period(framesPerSecond) - Clock::now());
}

float FramePacer::Wait(double framesPerSecond) {
    const auto period = Period(framesPerSecond);
    if (!previous) {
        // The first frame is due at once; it counts as one frame of time.
        previous = Clock::now();
        return std::chrono::duration<float>(period).count();
    }
    const auto due = *previous + period;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    // Read again because a sleep may overrun; the next period counts from here, so lateness is not
    // made up by hurried frames.
    const auto now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - *previous).count();
    previous = now;
    return std::min(seconds, longestFrame);
}

}  // namespace sugarloop
