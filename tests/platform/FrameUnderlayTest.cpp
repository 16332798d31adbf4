/*
 * Checks the bookkeeping that decides how many of a frame's first draw commands are worth keeping
 * as one finished picture. Note receives, for each changing frame, how many first commands stayed
 * the same; after a full run of frames Due offers a number to keep, Made confirms that it is held,
 * and Held reports it until a change or Drop ends it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/FrameUnderlay.h"

namespace sugarloop {
namespace {

// Must be even, because one case below builds a whole run from two halves of run / 2 frames.
constexpr int run = FrameUnderlay::steadyFrames;

// Runs of changing frames, each frame given as how many first commands it kept the same.
std::vector<size_t> Frames(int count, size_t same) { return std::vector<size_t>(count, same); }

TEST(FrameUnderlayTest, KeepsTheFirstCommandsThatStayedTheSameThroughARunOfChangingFrames) {
    struct Case {
        const char* what;
        std::vector<std::vector<size_t>> runs;
        size_t due;
    };
    // The smallest count in a run decides, so 7s followed by 4s give 4. A single command is not
    // worth keeping and gives 0, and a run of zeros does not spoil the one after it.
    const Case cases[] = {
        {"a whole run", {Frames(run, 5)}, 5},
        {"a run not yet over", {Frames(run - 1, 5)}, 0},
        {"the fewest of the run", {Frames(run / 2, 7), Frames(run / 2, 4)}, 4},
        {"only the picture under all", {Frames(run, 1)}, 0},
        {"a run after one that changed from the bottom", {Frames(run, 0), Frames(run, 6)}, 6},
    };
    for (const Case& c : cases) {
        FrameUnderlay underlay(nullptr);
        for (const auto& frames : c.runs) {
            for (size_t same : frames) underlay.Note(same);
        }
        EXPECT_EQ(c.due, underlay.Due()) << c.what;
    }
}

TEST(FrameUnderlayTest, WhatItHoldsLastsUntilOneOfItsCommandsChanges) {
    FrameUnderlay underlay(nullptr);
    for (size_t same : Frames(run, 5)) underlay.Note(same);
    underlay.Made(5);
    for (size_t same : Frames(run, 5)) underlay.Note(same);
    EXPECT_EQ(5u, underlay.Held());
    EXPECT_EQ(0u, underlay.Due()) << "no more to keep than it holds";
    for (size_t same : Frames(run, 8)) underlay.Note(same);
    EXPECT_EQ(8u, underlay.Due()) << "more stayed the same";
    // Only 5 are held, as the 8 on offer were never confirmed with Made. Four unchanged commands
    // mean the fifth differs, so the held picture no longer fits.
    underlay.Note(4);
    EXPECT_EQ(0u, underlay.Held()) << "a command it held changed";
    // The rest of that run, then a whole run without a change below 8.
    for (size_t same : Frames(2 * run - 1, 8)) underlay.Note(same);
    // The frame with 4 and the next run - 1 frames finish one run, and the remaining run frames
    // make another. That last run kept 8, yet the offer stops at 4 because the fifth command
    // changed while it was held. Drop lifts this limit, so the same frames then give 8.
    EXPECT_EQ(4u, underlay.Due()) << "not again what changed while it held it";
    underlay.Made(4);
    underlay.Drop();
    EXPECT_EQ(0u, underlay.Held());
    for (size_t same : Frames(run, 8)) underlay.Note(same);
    EXPECT_EQ(8u, underlay.Due()) << "afresh once dropped";
}

}  // namespace
}  // namespace sugarloop
