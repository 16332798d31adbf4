#include <string>

#include <benchmark/benchmark.h>

#include "level/LevelTextReader.h"

namespace {

// A complete 9x9 level with a goal, collect lines and a mix of cell codes.
std::string NineByNineLevel() {
    std::string text =
        "MODE 1\nSIZE 9/9\nLIMIT 0/25\nCOLOR LIMIT 5\nSTARS 1500/3000/4500\nCOLLECT COUNT 15/15\nCOLLECT ITEMS 1/3\n";
    const char* rows[] = {"00 10 10 10 10 10 10 10 00", "10 20 20 10 10 10 20 20 10", "10 20 50 13 10 13 50 20 10",
                          "10 10 14 10 10 10 14 10 10", "10 10 10 10 16 10 10 10 10", "10 10 14 10 10 10 14 10 10",
                          "10 20 50 13 10 13 50 20 10", "10 20 20 10 10 10 20 20 10", "00 10 10 10 17 10 10 10 00"};
    for (const char* row : rows) text += std::string(row) + "\n";
    return text;
}

void BM_ReadLevel_9x9(benchmark::State& state) {
    const std::string text = NineByNineLevel();
    // One definition across reads, as the level controller keeps its fields between levels.
    sugarloop::LevelDefinition level;
    for (auto _ : state) {
        sugarloop::LevelReadResult result = sugarloop::LevelTextReader::ProcessGameDataFromString(text, level);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(level.levelSquaresFile.data());
        if (!result.loaded) state.SkipWithError(result.fault.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLevel_9x9);

}  // namespace
