#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "board/Item.h"
#include "level/HeadlessBoard.h"
#include "level/LevelManager.h"

namespace {

std::string FullNineByNine() {
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/30\nCOLOR LIMIT 5\nSTARS 1000/2000/3000\n";
    for (int row = 0; row < 9; ++row) text += "10 10 10 10 10 10 10 10 10\n";
    return text;
}

// The board-wide run search on a filled 9×9 board, as every match pass and move check does it.
void BM_GetMatches_9x9(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    sugarloop::HeadlessBoard board(7);
    if (!board.Load(FullNineByNine()) || !board.Settle()) {
        state.SkipWithError("the board did not build");
        return;
    }
    sugarloop::LevelManager& level = board.level();
    for (auto _ : state) {
        auto& runs = level.GetMatches(sugarloop::FindSeparating::NONE, 3);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_GetMatches_9x9);

// One accepted swap through the pointer, then the clock until the board is still again.
void BM_SwapToSettle_9x9(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    sugarloop::HeadlessBoard board(11);
    if (!board.Load(FullNineByNine()) || !board.Settle()) {
        state.SkipWithError("the board did not build");
        return;
    }
    sugarloop::LevelManager& level = board.level();
    int swaps = 0;
    for (auto _ : state) {
        // Endless moves, so the level never ends under the benchmark.
        level.Limit = 1000;
        bool accepted = false;
        for (int col = 0; col < 8 && !accepted; ++col) {
            for (int row = 0; row < 9 && !accepted; ++row) {
                const int before = level.moveID;
                board.Swipe(col, row, sugarloop::SwipeDirection::Right);
                board.Settle();
                accepted = level.moveID != before;
            }
        }
        swaps += accepted;
    }
    state.counters["accepted"] = benchmark::Counter(swaps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwapToSettle_9x9)->Unit(benchmark::kMillisecond);

}  // namespace
