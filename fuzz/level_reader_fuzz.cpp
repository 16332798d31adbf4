// Level texts come from files a designer edits by hand: any bytes must read without harm.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "level/LevelPlayability.h"
#include "level/LevelTextReader.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "level reader invariant broken: %s\n", what);
    std::abort();
}

void RequireStopConsistent(const sugarloop::LevelReadResult& result, size_t lines) {
    Require(result.loaded == !result.stoppedAtLine.has_value(), "loaded exactly when no line stopped the reading");
    Require(result.loaded == result.fault.empty(), "a fault text exactly when the reading stopped");
    if (result.stoppedAtLine) {
        Require(*result.stoppedAtLine >= 1 && static_cast<size_t>(*result.stoppedAtLine) <= lines,
                "the stopping line exists");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t lines = 1;
    for (char c : text) lines += c == '\n';

    // Read twice into one definition, as consecutive levels are, so that values carried over
    // from the first reading meet the second.
    sugarloop::LevelDefinition level;
    for (int pass = 0; pass < 2; ++pass) {
        sugarloop::LevelReadResult result = sugarloop::LevelTextReader::ProcessGameDataFromString(text, level);
        RequireStopConsistent(result, lines);
        Require(level.maxCols >= 1 && level.maxCols <= sugarloop::LevelTextReader::maxBoardSide &&
                    level.maxRows >= 1 && level.maxRows <= sugarloop::LevelTextReader::maxBoardSide,
                "board size within bounds");
        if (result.sizeLineRead) {
            Require(level.levelSquaresFile.size() == static_cast<size_t>(level.maxCols) * static_cast<size_t>(level.maxRows),
                    "cell array matches the size line");
        }
        for (const sugarloop::SquareBlocks& cell : level.levelSquaresFile) {
            int block = static_cast<int>(cell.block);
            int obstacle = static_cast<int>(cell.obstacle);
            Require(block >= 0 && block <= 9 && obstacle >= 0 && obstacle <= 9, "cells hold decimal digits");
        }
    }

    sugarloop::Target tar = sugarloop::Target::SCORE;
    sugarloop::LIMIT limitType = sugarloop::LIMIT::MOVES;
    RequireStopConsistent(sugarloop::LevelTextReader::ReadTargetAndLimit(text, tar, limitType), lines);

    // Whatever the text, the playability check answers, naming a line of the text if any.
    if (const auto fault = sugarloop::LevelPlayability::FaultOf(text); fault && fault->line) {
        Require(*fault->line >= 1 && static_cast<size_t>(*fault->line) <= lines, "the blamed line exists");
    }
    return 0;
}
