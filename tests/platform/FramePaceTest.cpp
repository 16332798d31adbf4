/*
 * Checks how many frames per second the game asks for, given what the screen shows and what the
 * player does. Frame is told for each frame whether something new was presented and whether the
 * player acted; Rate then answers from that history, the kind of screen and whether the window is
 * hidden. Time is passed in as a number, so seconds of idling run without waiting.
 */
#include <gtest/gtest.h>

#include "platform/sdl/FramePace.h"

namespace sugarloop {
namespace {

// Frames at the full rate until `until` seconds, the screen and the player as given each frame.
void RunFrames(FramePace& pace, double& now, double until, bool presented, bool acted) {
    // The caller's clock is moved on, so consecutive calls continue one timeline. The end is a
    // point in time and not a duration.
    for (; now < until; now += 1 / FramePace::fullRate) pace.Frame(now, presented, acted);
}

TEST(FramePace, RestsOnlyOnceTheScreenIsStillAndThePlayerIdle) {
    struct Case {
        const char* what;
        bool presenting;
        bool acting;
        FramePace::Screen screen;
        double rate;
    };
    using Screen = FramePace::Screen;
    // Input gives the full rate on every kind of screen listed. Without input the screen decides
    // what movement is worth: the full rate for an animation on the board, the waiting rate for
    // pulsing pieces, and only the resting rate in the menus.
    const Case cases[] = {
        {"a still board, no input", false, false, Screen::WaitingBoard, FramePace::restingRate},
        {"an animation playing on the board", true, false, Screen::Other, FramePace::fullRate},
        {"the pieces pulsing while the board waits for a move", true, false, Screen::WaitingBoard, FramePace::waitingRate},
        {"the player about to move on a pulsing board", true, true, Screen::WaitingBoard, FramePace::fullRate},
        {"the player moving the pointer over a still board", false, true, Screen::Other, FramePace::fullRate},
        {"the menus left alone while something moves there", true, false, Screen::Menus, FramePace::restingRate},
        {"the menus in use", true, true, Screen::Menus, FramePace::fullRate},
    };
    for (const Case& c : cases) {
        FramePace pace;
        double now = 0;
        // Five seconds must outlast restAfterSeconds, or the rows that expect a lower rate would
        // still get the full one.
        RunFrames(pace, now, 5, c.presenting, c.acting);
        EXPECT_EQ(pace.Rate(false, c.screen), c.rate) << c.what;
        // Being hidden outweighs everything else, even a player who is acting.
        EXPECT_EQ(pace.Rate(true, c.screen), FramePace::hiddenRate) << c.what << ", hidden";
    }
}

TEST(FramePace, AChangeOrInputBringsTheFullRateBackAtOnce) {
    // Each pass sets exactly one of the two flags in the waking frame, which shows that either is
    // enough by itself.
    for (const bool byInput : {false, true}) {
        FramePace pace;
        double now = 0;
        RunFrames(pace, now, FramePace::restAfterSeconds - 0.1, false, false);
        EXPECT_EQ(pace.Rate(false, FramePace::Screen::Other), FramePace::fullRate) << "not still for long enough yet";
        RunFrames(pace, now, 10, false, false);
        ASSERT_EQ(pace.Rate(false, FramePace::Screen::Other), FramePace::restingRate);
        // A timer or an animation shows something, or the player presses.
        pace.Frame(now, !byInput, byInput);
        EXPECT_EQ(pace.Rate(false, FramePace::Screen::Other), FramePace::fullRate) << (byInput ? "input" : "a change on screen");
        // Steps past the waking frame, so that the same moment is not reported a second time as
        // still.
        now += 1 / FramePace::fullRate;
        // The wait starts over from the waking frame, and the extra 0.1 s carries the clock
        // clearly past its end.
        RunFrames(pace, now, now + FramePace::restAfterSeconds + 0.1, false, false);
        EXPECT_EQ(pace.Rate(false, FramePace::Screen::Other), FramePace::restingRate) << "still again";
    }
}

}  // namespace
}  // namespace sugarloop
