/*
 * Copies SDL's base path into a filesystem path and frees SDL's string; null becomes nullopt.
 */
#include "platform/sdl/SdlProgramFolder.h"

#include <SDL.h>

namespace sugarloop {

std::optional<std::filesystem::path> SdlProgramFolder::Find() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::nullopt;
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace sugarloop
