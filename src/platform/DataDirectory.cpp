#include "platform/DataDirectory.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace sugarloop {

namespace {

std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // Services and some containers start without HOME.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(std::optional<std::filesystem::path> override) {
    if (override) return *std::move(override);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "sugarloop";
    }
    return Home() / ".local" / "share" / "sugarloop";
}

std::filesystem::path DataDirectory::Cache() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "sugarloop";
    }
    return Home() / ".cache" / "sugarloop";
}

}  // namespace sugarloop
