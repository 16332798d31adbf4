#include "platform/sdl/ImageLibrary.h"

#include <SDL_image.h>

#include "platform/SharedLibrary.h"
#include "platform/sdl/RasterCache.h"

namespace sugarloop {

namespace {
constexpr const char* soname = "libSDL2_image-2.0.so.0";
}  // namespace

std::string ImageLibrary::Load() {
    SharedLibrary library(soname);
    int (*init)(int flags) = nullptr;
    const bool found = library.Find("IMG_Init", init) && library.Find("IMG_Load_RW", load) &&
                       library.Find("IMG_LoadSizedSVG_RW", loadSizedSvg) && library.Find("IMG_SavePNG", savePng) &&
                       library.Find("IMG_Linked_Version", linkedVersion);
    if (!found) return library.Error();
    // PNG is read and written at once rather than loaded on the first picture.
    init(IMG_INIT_PNG);
    return {};
}

const ImageLibrary* ImageLibrary::Get(std::string& error) { return SharedLibrary::Once<ImageLibrary>(error); }

uint32_t ImageLibrary::Version() {
    static const uint32_t version = [] {
        // It is installed beside SDL itself; should it be elsewhere, it is asked.
        std::string file = SharedLibrary::FileBeside(reinterpret_cast<const void*>(&SDL_Init), soname);
        std::string error;
        if (const ImageLibrary* image = file.empty() ? Get(error) : nullptr) {
            const SDL_version* v = image->linkedVersion();
            file = std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
        }
        return static_cast<uint32_t>(RasterCache::Hash(file));
    }();
    return version;
}

}  // namespace sugarloop
