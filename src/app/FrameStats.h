#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sugarloop {

// What a `--stats` run prints when it ends: when the first frame was on screen, the CPU time of
// each frame's game logic and drawing, peak memory, and CPU use over the whole run.
class FrameStats {
public:
    FrameStats();

    // Around one frame's logic and render submission.
    void BeginFrame();
    void EndFrame();
    // The first frame has been presented.
    void FirstFramePresented();
    // The first frame of the game scene (the main menu or the level) has been presented.
    void GameScenePresented();

    std::string Report() const;

private:
    static double ThreadCpuSeconds();
    static double ProcessCpuSeconds();
    static long PeakResidentKilobytes();

    std::chrono::steady_clock::time_point started;
    struct Moment {
        double sinceStartMs = -1;
        // Wall clock, so a script that launched the process can time it.
        long long epochMs = 0;
    };
    Moment Now() const;

    Moment firstFrame;
    Moment gameScene;
    double frameStart = 0;
    std::vector<double> frameMs;
};

}  // namespace sugarloop
