#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sugarloop {

// How the reading of one level text went.
struct LevelReadResult {
    // The whole text was read; false when a line stopped the reading.
    bool loaded = false;
    // 1-based number of the line that stopped the reading, counting empty lines too; for a level
    // the game refuses although it was read whole, the line to blame (if any).
    std::optional<int> stoppedAtLine;
    // What was wrong with that line, for logs and tools.
    std::string fault;
    // A "SIZE " line took effect, so the caller's cell array must be made anew at the new size.
    bool sizeLineRead = false;
    // Where the last "SIZE " and "COLOR LIMIT " lines that took effect stand, for the faults
    // found in what they set once the whole text is read.
    std::optional<int> sizeLine;
    std::optional<int> colorLimitLine;
    // Lines a complete level gives but this text lacks, e.g. `no "STARS" line`. Filled only when
    // the whole text was read: the values of the previous level stay in force for them.
    std::vector<std::string> warnings;
};

}  // namespace sugarloop
