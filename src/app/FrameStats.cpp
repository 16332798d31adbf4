/*
 * Measures a run and turns the figures into text. Frame costs pile up in memory between BeginFrame
 * and EndFrame, which must be called in that order on the same thread because they subtract
 * readings of that thread's CPU clock. Report sorts copies of them, so it can be called without
 * disturbing the record.
 */
#include "app/FrameStats.h"

#include <ctime>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace sugarloop {

namespace {
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest rank: with 10 values, p50 gives 4.5 + 0.5 =
    // index 5 and p99 gives 8.91 + 0.5, so index 9.
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

FrameStats::FrameStats() : started(std::chrono::steady_clock::now()) {}

double FrameStats::ThreadCpuSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }

double FrameStats::ProcessCpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }

long FrameStats::PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stol skips the blanks after the colon and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

void FrameStats::BeginFrame() { frameStart = ThreadCpuSeconds(); }

void FrameStats::EndFrame() { frameMs.push_back((ThreadCpuSeconds() - frameStart) * 1000); }

FrameStats::Moment FrameStats::Now() const {
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()};
}

void FrameStats::FirstFramePresented() {
    // A negative time means not yet recorded, so this may be called after each frame and still
    // keeps the first moment.
    if (firstFrame.sinceStartMs < 0) firstFrame = Now();
}

void FrameStats::GameScenePresented() {
    if (gameScene.sinceStartMs < 0) gameScene = Now();
}

std::string FrameStats::Report() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    // A moment that never came prints as -1.00 ms. CPU use sums all threads, so 3 s of CPU in 2 s
    // of wall time shows as 150 %.
    out << "stats: first frame " << firstFrame.sinceStartMs << " ms after main (epoch ms " << firstFrame.epochMs << ")\n"
        << "stats: game scene " << gameScene.sinceStartMs << " ms after main (epoch ms " << gameScene.epochMs << ")\n"
        << "stats: frames " << frameMs.size() << ", cpu per frame p50 " << Percentile(frameMs, 0.5) << " ms, p99 "
        << Percentile(frameMs, 0.99) << " ms\n"
        << "stats: peak resident " << PeakResidentKilobytes() / 1024.0 << " MB\n"
        << "stats: cpu " << 100 * ProcessCpuSeconds() / std::max(wall, 1e-6) << " % of one core over " << wall << " s\n";
    return out.str();
}

}  // namespace sugarloop
