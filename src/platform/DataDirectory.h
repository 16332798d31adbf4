#pragma once

#include <filesystem>
#include <optional>

namespace sugarloop {

// Where the game keeps the player's saved data.
class DataDirectory {
public:
    // The override when given (--data-dir); else $XDG_DATA_HOME/sugarloop; else
    // ~/.local/share/sugarloop. The folder is not created here.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> override);
};

}  // namespace sugarloop
