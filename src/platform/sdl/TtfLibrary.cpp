/*
 * Fills a table of SDL_ttf functions by looking their names up at run time, and works out a number
 * that changes with the installed SDL_ttf and FreeType. Get hands out the table through
 * SharedLibrary::Once, with Load as the step that fills and starts it. Version looks for the two
 * library files first and goes through Get only when one of them is not found.
 */
#include "platform/sdl/TtfLibrary.h"

#include "platform/SharedLibrary.h"
#include "platform/sdl/RasterCache.h"

namespace sugarloop {

namespace {
constexpr const char* soname = "libSDL2_ttf-2.0.so.0";
constexpr const char* freeType = "libfreetype.so.6";
}  // namespace

std::string TtfLibrary::Load() {
    SharedLibrary library(soname);
    int (*init)() = nullptr;
    // The chain stops at the first name that is missing, so TTF_Init runs only once the whole
    // table is filled.
    const bool found = library.Find("TTF_Init", init) && library.Find("TTF_OpenFont", openFont) &&
                       library.Find("TTF_CloseFont", closeFont) && library.Find("TTF_SetFontOutline", setFontOutline) &&
                       library.Find("TTF_SetFontWrappedAlign", setFontWrappedAlign) &&
                       library.Find("TTF_RenderUTF8_Blended_Wrapped", renderWrapped) &&
                       library.Find("TTF_Linked_Version", linkedVersion) && library.Find("TTF_GetFreeTypeVersion", freeTypeVersion);
    if (!found) return library.Error();
    if (init() != 0) return std::string("SDL_ttf could not start: ") + SDL_GetError();
    return {};
}

const TtfLibrary* TtfLibrary::Get(std::string& error) { return SharedLibrary::Once<TtfLibrary>(error); }

uint32_t TtfLibrary::Version() {
    // Worked out at the first call and kept for the life of the process.
    static const uint32_t version = [] {
        // Both are installed beside SDL itself; should either be elsewhere, SDL_ttf is asked.
        const void* sdl = reinterpret_cast<const void*>(&SDL_Init);
        const std::string ttfFile = SharedLibrary::FileBeside(sdl, soname), freeTypeFile = SharedLibrary::FileBeside(sdl, freeType);
        std::string files = ttfFile + "\n" + freeTypeFile;
        std::string error;
        // One empty name is enough to ask the library. If that fails too, the hash is taken of
        // whatever names were found.
        if (const TtfLibrary* ttf = ttfFile.empty() || freeTypeFile.empty() ? Get(error) : nullptr) {
            const SDL_version* v = ttf->linkedVersion();
            int major = 0, minor = 0, patch = 0;
            ttf->freeTypeVersion(&major, &minor, &patch);
            files = std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch) + " " +
                    std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
        }
        return static_cast<uint32_t>(RasterCache::Hash(files));
    }();
    return version;
}

}  // namespace sugarloop
