#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "scene/HeadlessBoard.h"

namespace {

std::string FullNineByNine() {
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/30\nCOLOR LIMIT 5\nSTARS 1000/2000/3000\n";
    for (int row = 0; row < 9; ++row) text += "10 10 10 10 10 10 10 10 10\n";
    return text;
}

// The board-wide run search on a filled 9×9 board, as every match pass and move check does it.
void BM_GetMatches_9x9(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    sugarloop::HeadlessBoard board(7, sugarloop::Cosmetics::Hidden);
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

// A swap of two plain neighbours that lines up three, found by trying each in the model.
bool FindLiningSwap(sugarloop::HeadlessBoard& board, int& col, int& row, sugarloop::SwipeDirection& direction) {
    sugarloop::LevelManager& level = board.level();
    for (int c = 0; c < level.maxCols; ++c) {
        for (int r = 0; r < level.maxRows; ++r) {
            for (const auto dir : {sugarloop::SwipeDirection::Right, sugarloop::SwipeDirection::Down}) {
                sugarloop::Square* a = board.Cell(c, r);
                sugarloop::Square* b = dir == sugarloop::SwipeDirection::Right ? board.Cell(c + 1, r) : board.Cell(c, r + 1);
                if (!a || !b || !a->Piece() || !b->Piece()) continue;
                std::swap(a->item, b->item);
                const bool lines = a->FindMatchesAround(sugarloop::FindSeparating::NONE, 3).size() >= 3 ||
                                   b->FindMatchesAround(sugarloop::FindSeparating::NONE, 3).size() >= 3;
                std::swap(a->item, b->item);
                if (lines) {
                    col = c, row = r, direction = dir;
                    return true;
                }
            }
        }
    }
    return false;
}

// One accepted swap through the pointer, then the game clock until the board is still again.
void BM_SwapToSettle_9x9(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    sugarloop::HeadlessBoard board(11, sugarloop::Cosmetics::Hidden);
    if (!board.Load(FullNineByNine()) || !board.Settle()) {
        state.SkipWithError("the board did not build");
        return;
    }
    sugarloop::LevelManager& level = board.level();
    for (auto _ : state) {
        // Endless moves, so the level never ends under the benchmark.
        level.Limit = 1000;
        int col = 0, row = 0;
        auto direction = sugarloop::SwipeDirection::Right;
        if (!FindLiningSwap(board, col, row, direction)) {
            state.SkipWithError("no move left on the board");
            break;
        }
        const int before = level.moveID;
        board.Swipe(col, row, direction);
        if (!board.Settle() || level.moveID == before) {
            state.SkipWithError("the swap was not accepted or did not settle");
            break;
        }
    }
}
BENCHMARK(BM_SwapToSettle_9x9)->Unit(benchmark::kMillisecond);

}  // namespace
