#pragma once

#include <filesystem>
#include <optional>

namespace sugarloop {

// The folder the running program was started from, links followed.
class SdlProgramFolder {
public:
    // Nothing where the platform cannot tell.
    static std::optional<std::filesystem::path> Find();
};

}  // namespace sugarloop
