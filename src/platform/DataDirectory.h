#pragma once

#include <filesystem>
#include <optional>

namespace sugarloop {

// Where the game keeps the player's saved data, and what it keeps to start faster.
class DataDirectory {
public:
    // The override when given (--data-dir); else $XDG_DATA_HOME/sugarloop; else
    // ~/.local/share/sugarloop. The folder is not created here.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> override);
    // Where it keeps what it can make again: $XDG_CACHE_HOME/sugarloop, else ~/.cache/sugarloop.
    static std::filesystem::path Cache();
};

}  // namespace sugarloop
