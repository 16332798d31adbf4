#pragma once

#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

namespace sugarloop {

// SDL_ttf, loaded when a label is first drawn rather than when the game starts: with the labels
// of the start kept on disk a start needs neither it nor FreeType, HarfBuzz and theirs. Started
// (TTF_Init) once per process and kept.
class TtfLibrary {
public:
    // Null when it could not be loaded or started, with the reason in `error`.
    static const TtfLibrary* Get(std::string& error);
    // Names the installed SDL_ttf and FreeType, for labels kept from them, without loading
    // them where it can.
    static uint32_t Version();

    TTF_Font* (*openFont)(const char* file, int size) = nullptr;
    void (*closeFont)(TTF_Font* font) = nullptr;
    void (*setFontOutline)(TTF_Font* font, int outline) = nullptr;
    void (*setFontWrappedAlign)(TTF_Font* font, int align) = nullptr;
    SDL_Surface* (*renderWrapped)(TTF_Font* font, const char* text, SDL_Color color, Uint32 wrapWidth) = nullptr;
    const SDL_version* (*linkedVersion)() = nullptr;
    void (*freeTypeVersion)(int* major, int* minor, int* patch) = nullptr;

    // Fills the table from the library and starts it: empty when all went well (SharedLibrary::Once).
    std::string Load();
};

}  // namespace sugarloop
