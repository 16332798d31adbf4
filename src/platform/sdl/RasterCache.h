#pragma once

#include <cstdint>
#include <filesystem>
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
    // Keeps `raster` (32 bits a pixel), drawn when `width`×`height` was asked for, for later
    // runs, in place of the sprite's rasters of that size from older art. False when it could
    // not be written.
    bool Store(const std::string& sprite, uint64_t contentHash, int width, int height, const SDL_Surface& raster,
               bool opaque) const;

    // FNV-1a, 64 bits.
    static uint64_t Hash(std::string_view bytes);

private:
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
