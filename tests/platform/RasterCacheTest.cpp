/*
 * Checks a disk cache of drawn pictures: a surface stored under a name, a number for the art and a
 * size must come back pixel for pixel, and not for another name, number or size. The fixture fills
 * a small surface with distinct pixels; the tests store it or a wider one and read it back whole
 * through Load or in bands through Stream. Both must refuse a file whose content was altered,
 * though Stream may have handed out bands by then. Surfaces that Load returns are the caller's to
 * free.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/sdl/RasterCache.h"
#include "services/ScratchFolder.h"

namespace sugarloop {
namespace {

class RasterCacheTest : public testing::Test {
protected:
    RasterCacheTest() {
        // 13 pixels a row: rows are padded in the surface, never in the file.
        raster = SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < raster->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(raster->pixels) + y * raster->pitch);
            // For x 1 and y 2 the sum is 4099 + 154, or 4253. The largest, 49650, leaves the alpha
            // of 0x80 alone, and no two pixels are equal, so a shifted row or column would show.
            for (int x = 0; x < raster->w; ++x) row[x] = 0x80000000u | static_cast<Uint32>(x * 4099 + y * 77);
        }
    }
    ~RasterCacheTest() override { SDL_FreeSurface(raster); }

    static bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
        if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
        // Rows are stepped by each surface's own pitch but compared over width times four bytes,
        // so padding does not count.
        for (int y = 0; y < a.h; ++y) {
            if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch, static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                            static_cast<size_t>(a.w) * 4) != 0) {
                return false;
            }
        }
        return true;
    }
    // Also checks that the cache holds exactly one file. The iterator throws if the folder is
    // absent, so call this after a successful Store.
    std::filesystem::path OnlyFile() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        EXPECT_EQ(1u, files.size());
        return files.empty() ? std::filesystem::path() : files.front();
    }

    ScratchFolder scratch;
    std::filesystem::path folder = scratch.Path() / "rasters";
    RasterCache cache{folder};
    SDL_Surface* raster = nullptr;
};

TEST_F(RasterCacheTest, ARasterComesBackAsItWasStoredForTheSameArtAndSize) {
    // The 16 by 8 is part of the key and need not match the raster, whose own 13 by 7 must come
    // back unchanged.
    ASSERT_TRUE(cache.Store("candy", 42, 16, 8, *raster, true));
    const RasterCache::Found found = cache.Load("candy", 42, 16, 8);
    ASSERT_NE(nullptr, found.raster);
    EXPECT_TRUE(SamePixels(*raster, *found.raster));
    EXPECT_TRUE(found.opaque);
    SDL_FreeSurface(found.raster);
    EXPECT_EQ(nullptr, cache.Load("candy", 43, 16, 8).raster) << "changed art";
    EXPECT_EQ(nullptr, cache.Load("candy", 42, 24, 8).raster) << "another size";
    EXPECT_EQ(nullptr, cache.Load("candy-2", 42, 16, 8).raster) << "another sprite";
}

TEST_F(RasterCacheTest, AStreamedRasterComesInBandsThatMakeTheStoredOne) {
    // Wide enough that a band holds fewer rows than the picture.
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 2000, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < wide->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(wide->pixels) + y * wide->pitch);
        // The largest sum is 61969 + 150461 = 212430, which stays below the alpha byte, so the
        // picture is opaque, as Store is told.
        for (int x = 0; x < wide->w; ++x) row[x] = 0xff000000u | static_cast<Uint32>(x * 31 + y * 7919);
    }
    ASSERT_TRUE(cache.Store("wall", 7, 2000, 20, *wide, true));
    const auto stream = [&](std::vector<Uint32>& pixels, int& bands) {
        pixels.assign(static_cast<size_t>(wide->w) * static_cast<size_t>(wide->h), 0);
        bands = 0;
        return cache.Stream(
            "wall", 7, 2000, 20,
            [&](const RasterCache::Shape& shape) {
                EXPECT_EQ(2000, shape.width);
                EXPECT_EQ(20, shape.height);
                EXPECT_TRUE(shape.opaque);
                return true;
            },
            [&](int y, int rows, const void* band, int pitch) {
                ++bands;
                // Rows are copied one by one since the band's pitch may differ from the picture's.
                // Row r of a band is picture row y + r: y 3 and r 2 start at pixel 10000.
                for (int r = 0; r < rows; ++r) std::memcpy(&pixels[static_cast<size_t>((y + r) * wide->w)], static_cast<const Uint8*>(band) + r * pitch, static_cast<size_t>(wide->w) * 4);
            });
    };
    std::vector<Uint32> pixels;
    int bands = 0;
    ASSERT_TRUE(stream(pixels, bands));
    EXPECT_GT(bands, 1);
    for (int y = 0; y < wide->h; ++y) {
        EXPECT_EQ(0, std::memcmp(&pixels[static_cast<size_t>(y * wide->w)], static_cast<Uint8*>(wide->pixels) + y * wide->pitch, static_cast<size_t>(wide->w) * 4)) << "row " << y;
    }
    // Returning false for the shape declines the picture: Stream must then fail without handing
    // out a band.
    EXPECT_FALSE(cache.Stream("wall", 7, 2000, 20, [](const RasterCache::Shape&) { return false; }, [](int, int, const void*, int) { FAIL() << "declined"; }));
    // A flipped pixel is found only once every band has gone out: the caller must drop them.
    const std::filesystem::path file = OnlyFile();
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        // The change sits near the end and keeps the file's length, so a size check alone cannot
        // find it.
        bytes.seekp(-3, std::ios::end);
        bytes.put('\x5a');
    }
    EXPECT_FALSE(stream(pixels, bands));
    SDL_FreeSurface(wide);
}

TEST_F(RasterCacheTest, NewArtReplacesTheOldRasterOfTheSameSize) {
    ASSERT_TRUE(cache.Store("candy", 1, 16, 8, *raster, false));
    ASSERT_TRUE(cache.Store("candy-2", 1, 16, 8, *raster, false));
    // The art number differs from the first Store, so the old file must go. The name candy-2
    // begins with candy, so matching old files by that prefix alone would remove it too.
    ASSERT_TRUE(cache.Store("candy", 2, 16, 8, *raster, false));
    EXPECT_EQ(nullptr, cache.Load("candy", 1, 16, 8).raster);
    SDL_Surface* kept = cache.Load("candy-2", 1, 16, 8).raster;
    EXPECT_NE(nullptr, kept) << "another sprite's raster stays";
    SDL_FreeSurface(kept);
}

TEST_F(RasterCacheTest, ADamagedFileIsIgnoredAndReplacedByTheNextStore) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
    } cases[] = {
        {"truncated", [](const auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3); }},
        {"lengthened", [](const auto& file) { std::ofstream(file, std::ios::app) << "x"; }},
        {"another format version",
         [](const auto& file) {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(8);
             f.put(9);
         }},
        {"a flipped pixel",
         [](const auto& file) {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put(0x55);
         }},
        {"empty", [](const auto& file) { std::ofstream(file, std::ios::trunc); }},
        {"unreadable", [](const auto& file) { std::filesystem::remove(file), std::filesystem::create_directory(file); }},
    };
    for (const auto& c : cases) {
        // OnlyFile needs exactly one file, so each case starts without the folder and Store has to
        // make it again.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(cache.Store("candy", 7, 16, 8, *raster, false));
        c.spoil(OnlyFile());
        EXPECT_EQ(nullptr, cache.Load("candy", 7, 16, 8).raster) << c.what;
        if (std::filesystem::is_directory(OnlyFile())) continue;
        ASSERT_TRUE(cache.Store("candy", 7, 16, 8, *raster, false)) << c.what;
        SDL_Surface* again = cache.Load("candy", 7, 16, 8).raster;
        // again is null if the load failed, so it is tested before use; freeing null does nothing.
        EXPECT_TRUE(again && SamePixels(*raster, *again)) << c.what;
        SDL_FreeSurface(again);
    }
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenKeepsNothing) {
    // A file where the folder should be: nothing can be made under it, not even by root.
    std::ofstream(scratch.Path() / "blocked") << "x";
    const RasterCache blocked(scratch.Path() / "blocked" / "rasters");
    EXPECT_FALSE(blocked.Store("candy", 7, 16, 8, *raster, false));
    EXPECT_EQ(nullptr, blocked.Load("candy", 7, 16, 8).raster);
    const RasterCache none({});
    EXPECT_FALSE(none.Store("candy", 7, 16, 8, *raster, false));
}

}  // namespace
}  // namespace sugarloop
