#pragma once

#include <cstdint>
#include <string>

#include <SDL.h>

namespace sugarloop {

// SDL_image, loaded when a picture is first decoded or saved rather than when the game starts:
// with the sprite rasters kept on disk a start needs it not at all, nor the decoders it brings
// (TIFF, WebP, JPEG and theirs). Loaded once per process and kept.
class ImageLibrary {
public:
    // Null when it could not be loaded, with the reason in `error`.
    static const ImageLibrary* Get(std::string& error);
    // Names the installed SDL_image, for rasters kept from it, without loading it where it can.
    static uint32_t Version();

    SDL_Surface* (*load)(SDL_RWops* source, int freeSource) = nullptr;
    SDL_Surface* (*loadSizedSvg)(SDL_RWops* source, int width, int height) = nullptr;
    int (*savePng)(SDL_Surface* surface, const char* file) = nullptr;
    const SDL_version* (*linkedVersion)() = nullptr;

    // Fills the table from the library: empty when every function was found (SharedLibrary::Once).
    std::string Load();
};

}  // namespace sugarloop
