#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "board/AI.h"
#include "level/BoardNotation.h"
#include "level/LevelManager.h"
#include "scene/HeadlessBoard.h"

namespace {

// One full search of a 9×9 board on which no swap lines up three: every pattern is tried at
// every cell for every colour before the search gives up.
void BM_FindMove_9x9(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/25\nCOLOR LIMIT 6\nSTARS 1/2/3\n";
    std::string pieces;
    for (int row = 0; row < 9; ++row) {
        text += "10 10 10 10 10 10 10 10 10\n";
        // Diagonal stripes of all six colours: equal colours are never two or fewer cells apart
        // along a row or column, so every colour is searched to the end.
        for (int col = 0; col < 9; ++col) pieces += std::to_string((col + row) % 6) + (col < 8 ? " " : "\n");
    }
    sugarloop::HeadlessBoard board(1, sugarloop::Cosmetics::Hidden);
    if (!board.Load(text) || !board.Settle()) {
        state.SkipWithError("the board did not build");
        return;
    }
    sugarloop::BoardNotation::Place(board.level(), sugarloop::BoardNotation::ParsePieces(pieces, 9, 9));
    sugarloop::AI& search = *sugarloop::AI::THIS;
    if (search.FindMove()) {
        state.SkipWithError("the board has a move");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(search.FindMove());
}
BENCHMARK(BM_FindMove_9x9);

}  // namespace
