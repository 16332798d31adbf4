/*
 * Locates the resource folder from the program's folder and checks that it fits this build.
 * Problem tests the folder, its version stamp, the version and then the required subfolders, and
 * returns only the first fault. The directory checks take an error code, so a folder that cannot
 * be examined counts as missing instead of throwing.
 */
#include "platform/ResourceFolder.h"

#include <fstream>
#include <system_error>

#include "Version.h"

namespace sugarloop {

namespace {
constexpr const char* reinstall = "; reinstall the game";
// Every installed game has these; other folders (social/ and the like) are optional.
constexpr const char* requiredFolders[] = {"levels", "sprites", "sounds"};

// An empty file gives nothing, like an unreadable one. Trailing carriage returns and spaces are
// cut so that a stamp with Windows line ends still matches.
std::optional<std::string> FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}
}  // namespace

std::filesystem::path ResourceFolder::Beside(const std::filesystem::path& programFolder) {
    // Works on the path text alone: ".." parts are folded without looking at the disk, so symbolic
    // links are not resolved.
    return (programFolder / SUGARLOOP_RESOURCES_FROM_PROGRAMS).lexically_normal();
}

std::optional<std::string> ResourceFolder::Problem(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return "the resource folder " + root.string() + " is missing (the levels, pictures and sounds belong there)" + reinstall;
    }
    const std::filesystem::path stamp = root / VersionFile;
    const std::optional<std::string> found = FirstLine(stamp);
    if (!found) {
        return "cannot read " + stamp.string() + ": " + root.string() + " is not the resource folder of Sugarloop " +
               std::string(Version) + reinstall;
    }
    if (*found != Version) {
        return "the resource folder " + root.string() + " is from Sugarloop " + *found + ", this game is " +
               std::string(Version) + reinstall + " so that both match";
    }
    for (const char* folder : requiredFolders) {
        if (!std::filesystem::is_directory(root / folder, error)) {
            return "the resource folder " + (root / folder).string() + " is missing" + reinstall;
        }
    }
    return std::nullopt;
}

}  // namespace sugarloop
