/*
 * Remembers when the picture last changed and the player last acted, and picks the next frame's
 * rate from how long ago each was.
 */
#include "platform/sdl/FramePace.h"

namespace sugarloop {

void FramePace::Frame(double time, bool presented, bool acted) {
    now = time;
    if (presented) lastChange = now;
    if (acted) lastAct = now;
}

double FramePace::Rate(bool hidden, Screen screen) const {
    if (hidden) return hiddenRate;
    // Exactly two seconds still counts as active.
    const bool idle = now - lastAct > restAfterSeconds;
    const bool still = now - lastChange > restAfterSeconds;
    if (idle && (still || screen == Screen::Menus)) return restingRate;
    return idle && screen == Screen::WaitingBoard ? waitingRate : fullRate;
}

}  // namespace sugarloop
