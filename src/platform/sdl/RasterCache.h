#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace sugarloop {

// Rasterised pictures kept on disk between runs, as raw pixels: reading one back costs a small
// part of drawing the SVG again. A raster is found by its sprite's name, the hash of the SVG's
// content and its size, so changed art is drawn anew. A file that is truncated, damaged, of
// another format version or of another rasteriser (a version number the owner gives) is ignored (and replaced by the next Store);
// a folder that cannot be written only means nothing is kept.
class RasterCache {
public:
    // `folder` empty: nothing is kept. The folder is made when the first raster is stored.
    // `rasteriser` is the version of what draws the pictures: another may draw other pixels.
    explicit RasterCache(std::filesystem::path folder, uint32_t rasteriser = 0);

    struct Found {
        SDL_Surface* raster = nullptr;
        bool opaque = false;
    };
    // The raster stored for the picture asked for at `width`×`height`, for the caller to free;
    // null raster when there is none.
    Found Load(const std::string& sprite, uint64_t contentHash, int width, int height) const;
    struct Shape {
        int width = 0;
        int height = 0;
        uint32_t pixelFormat = 0;
        bool opaque = false;
    };
    // The same raster read in bands of rows, for a caller that puts them elsewhere than in a
    // surface of its own (a texture): `begin` hears its shape and may decline it, `band` gets
    // rows `y`… in turn. False when there is none, it was declined, or it proved damaged at
    // the end: what `band` was given is then not to be used.
    bool Stream(const std::string& sprite, uint64_t contentHash, int width, int height, const std::function<bool(const Shape&)>& begin,
                const std::function<void(int y, int rows, const void* pixels, int pitch)>& band) const;
    // Keeps `raster` (32 bits a pixel), drawn when `width`×`height` was asked for, for later
    // runs, in place of the sprite's rasters of that size from older art. False when it could
    // not be written.
    bool Store(const std::string& sprite, uint64_t contentHash, int width, int height, const SDL_Surface& raster,
               bool opaque) const;

    // FNV-1a, 64 bits.
    static uint64_t Hash(std::string_view bytes);

private:
    // Opens the raster's file and reads its header: its shape, and its pixels' hash in `pixelsHash`.
    std::optional<Shape> Open(std::ifstream& in, const std::string& sprite, uint64_t contentHash, int width, int height,
                              uint64_t& pixelsHash) const;
    std::filesystem::path FileFor(const std::string& sprite, uint64_t contentHash, int width, int height) const;
    // Removes the sprite's rasters of this size made from other art.
    void RemoveOlder(const std::string& sprite, const std::string& kept, int width, int height) const;

    std::filesystem::path folder;
    uint32_t rasteriser;
    // The folder's files, listed at the first Store and kept up to date by this cache, so that
    // storing does not list the folder again.
    mutable std::optional<std::set<std::string>> names;
};

}  // namespace sugarloop
