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

    std::string Report() const;

private:
    static double ThreadCpuSeconds();
    static double ProcessCpuSeconds();
    static long PeakResidentKilobytes();

    std::chrono::steady_clock::time_point started;
    double firstFrameMs = -1;
    // Wall clock of the first frame, so a script that launched the process can time it.
    long long firstFrameEpochMs = 0;
    double frameStart = 0;
    std::vector<double> frameMs;
};

}  // namespace sugarloop
