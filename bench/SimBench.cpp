#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "scene/LevelSimulation.h"

namespace {

// Whole levels played by the simulated player: a 9×9 score level of 25 moves, from preparation
// to the result panel, each with its own seed. Reported as levels per second.
void BM_SimLevel_9x9_25Moves(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/25\nCOLOR LIMIT 5\nSTARS 1500/3000/4500\n";
    for (int row = 0; row < 9; ++row) text += "10 10 10 10 10 10 10 10 10\n";
    uint32_t seed = 1;
    for (auto _ : state) {
        const auto result = sugarloop::LevelSimulation::Play(text, seed++);
        if (!result || !result->finished) {
            state.SkipWithError("a level did not finish");
            break;
        }
    }
    state.counters["levels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimLevel_9x9_25Moves)->Unit(benchmark::kMillisecond);

}  // namespace
