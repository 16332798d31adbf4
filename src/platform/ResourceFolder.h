#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sugarloop {

// The folder of the game's shipped resources (levels, sprites, sounds and whatever else the
// resources tree holds). It sits at the same place relative to the programs wherever the game is
// installed, and the build tree lays it out the same way, so one rule finds it everywhere.
class ResourceFolder {
public:
    // Names the version of the game the folder was installed with.
    static constexpr std::string_view VersionFile = "VERSION";

    // The resource folder of the game in `programFolder` (share/sugarloop beside its bin/ or games/).
    static std::filesystem::path Beside(const std::filesystem::path& programFolder);

    // Nothing when `root` holds the resources of this version of the game; else what is wrong,
    // naming the path at fault and what to do.
    static std::optional<std::string> Problem(const std::filesystem::path& root);
};

}  // namespace sugarloop
