#pragma once

#include <optional>
#include <string>

namespace sugarloop {

// Why a level cannot be played, and the line of its text to blame when there is one.
struct LevelFault {
    std::optional<int> line;
    std::string text;

    // "line 4: not playable: ..." for messages that name no file.
    std::string Describe() const { return line ? "line " + std::to_string(*line) + ": " + text : text; }
};

}  // namespace sugarloop
