#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/NineSlice.h"
#include "platform/sdl/RasterCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sugarloop {

class PictureStore;

// The SVG sprites rasterised at the size they take on screen. Sizes are rounded up to steps so
// that an animated scale reuses a few rasters instead of rasterising every frame; each raster is
// then stretched once to the exact pixel size it is drawn at, because stretching while blending
// costs the software renderer several times a plain copy. Given a folder for them, rasters are
// kept on disk (see RasterCache) and, but for small ones, let go once their textures are made;
// one that could not be kept there stays in memory. Textures not drawn for a while are let go.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised at least at `width`×`height` pixels; null when there is no such sprite.
    SDL_Texture* Get(const std::string& sprite, int width, int height);
    // The raster that Get gives for `rasterWidth`×`rasterHeight`, its left `share` (0…1) stretched
    // over exactly `width`×`height` pixels, as the renderer would stretch it while drawing.
    SDL_Texture* Sized(const std::string& sprite, int rasterWidth, int rasterHeight, float share, int width, int height);
    // The raster stretched over `width`×`height` and turned clockwise by `quarterTurns` quarters,
    // pixel for pixel as the software renderer turns it while drawing (where it costs a new
    // picture every time). Null for opaque sprites, which it turns another way.
    SDL_Texture* Turned(const std::string& sprite, int rasterWidth, int rasterHeight, int width, int height, int quarterTurns);
    // The slicing the sprite's art declares for boxes of other shapes; null when it declares none.
    const NineSlice* SliceOf(const std::string& sprite);
    // The art drawn over exactly `width`×`height` pixels in its nine parts, its corners as large
    // as at `pixelsPerUnit` window pixels per canvas unit.
    SDL_Texture* Sliced(const std::string& sprite, const NineSlice& slice, int width, int height, float pixelsPerUnit);
    // Lets go of textures unused for many frames.
    void EndFrame();
    // Lets go of every texture (a new scene comes in): none may be drawn any more.
    void Clear();
    // Rasters are kept in `cacheFolder` from now on, for this run and the next.
    void KeepRastersIn(std::filesystem::path cacheFolder);
    // Sprites the game received while running (SVG, PNG or JPEG), looked up before the folder.
    void SetPictures(const PictureStore* store) { pictures = store; }

    static int Step(int pixels);

private:
    // Every pixel fully covers what lies under it.
    static bool Opaque(SDL_Surface* surface);
    struct Entry {
        // Only while it is being made into textures, unless it is small or the disk cache could
        // not keep it.
        SDL_Surface* raster = nullptr;
        bool keepRaster = false;
        int width = 0;
        int height = 0;
        // Made when the raster is drawn at its own size.
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    struct SizedEntry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    // Sprite, raster size, columns of the raster taken, drawn size, quarter turns (-1: not turned).
    using SizedKey = std::tuple<std::string, int, int, int, int, int, int>;
    // Sprite, drawn size, thousandths of a pixel per canvas unit.
    using SlicedKey = std::tuple<std::string, int, int, int>;

    // The hash of the sprite's SVG, read once; null when there is no such sprite.
    const uint64_t* ContentHash(const std::string& sprite);
    std::optional<std::string> ReadSvg(const std::string& sprite) const;
    // The entry of the sprite at the step of this size; its raster is not necessarily in memory.
    Entry* Raster(const std::string& sprite, int width, int height);
    // The pixels of the entry for the sprite at `width`×`height`, from memory, the disk cache or
    // the SVG; null when they cannot be had.
    SDL_Surface* Pixels(const std::string& sprite, int width, int height, Entry& entry);
    // Done making textures from the entry's pixels for now.
    static void Release(Entry& entry);
    static void Destroy(const Entry& entry);
    // The texture of a big opaque raster kept on disk that has no entry yet, read into it band
    // by band; null when there is none such (the raster then comes the usual way).
    SDL_Texture* Streamed(const std::string& sprite, int width, int height);
    // A texture of `surface`; `doneWithSurface` is called as soon as the surface is no longer read.
    SDL_Texture* Upload(SDL_Surface* surface, bool opaque, const std::function<void()>& doneWithSurface);
    // A texture of a surface made for it, which is freed as soon as it is read; null for none.
    SDL_Texture* Adopt(SDL_Surface* surface, bool opaque);
    // A surface of `raster`'s left `columns` stretched to `width`×`height`; to be freed.
    static SDL_Surface* Stretch(SDL_Surface* raster, int columns, int width, int height);
    static SDL_Surface* Turn(SDL_Surface* surface, int quarterTurns);
    // Decodes SVG at the size asked, other formats at their own size stretched to it; to be freed.
    static SDL_Surface* Decode(const std::string& encoded, int width, int height);

    SDL_Renderer* renderer;
    std::filesystem::path folder;
    RasterCache disk{{}};
    const PictureStore* pictures = nullptr;
    std::map<std::string, std::optional<uint64_t>> hashes;
    std::map<Key, Entry> rasters;
    std::map<SizedKey, SizedEntry> sized;
    std::map<std::string, std::optional<NineSlice>> slices;
    std::map<SlicedKey, SizedEntry> sliced;
    uint64_t frame = 0;
};

}  // namespace sugarloop
