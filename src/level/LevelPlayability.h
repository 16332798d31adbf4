#pragma once

#include <optional>
#include <string_view>

#include "level/LevelDefinition.h"
#include "level/LevelFault.h"
#include "level/LevelReadResult.h"

namespace sugarloop {

// Levels the reader takes whole can still never be played: with too few piece colours every
// new piece matches at once, and a board without room for a move is regenerated for ever.
// Such a level is refused before a life is spent on it or a simulation runs.
class LevelPlayability {
public:
    // With one colour every piece matches its neighbours; two still settle into a board.
    static constexpr int fewestColours = 2;

    // A level read whole into `level`: the fault that keeps it from being played, if any.
    static std::optional<LevelFault> Check(const LevelDefinition& level, const LevelReadResult& read);
    // A level text read from the built-in values, as the tools do: its reading fault or, read
    // whole, its playability fault.
    static std::optional<LevelFault> FaultOf(std::string_view levelText);

private:
    // Some three cells in a line and a fourth next to them can hold pieces: one swap can make a
    // match there.
    static bool RoomForAMove(const LevelDefinition& level);
};

}  // namespace sugarloop
