/*
 * Keeps drawn sprites on disk as a fixed header followed by bare rows of four-byte pixels. Load
 * and Stream both go through Open, which checks the header and leaves the file at the first pixel;
 * they then check the pixels against the hash that Store wrote. Store puts a finished file in
 * place by renaming it, then clears out older files of the same sprite and size. Whatever does not
 * match counts as not found.
 */
#include "platform/sdl/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {
constexpr char magic[8] = {'S', 'L', 'R', 'A', 'S', 'T', 'E', 'R'};
// Raised whenever the layout of the file or the meaning of its pixels changes.
constexpr uint32_t formatVersion = 1;
// Bounds what a damaged header can make Load allocate: 4096 by 4096 pixels of four bytes are 64
// MiB.
constexpr int largest = 4096;

// Written and read as raw memory, so the order and size of the fields are the file's layout: 8
// bytes, six fields of 4 and two of 8 make 48 with no padding. Numbers are in the machine's own
// byte order.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t rasteriser;
    uint32_t pixelFormat;
    int32_t width;
    int32_t height;
    uint32_t opaque;
    uint64_t contentHash;
    uint64_t pixelsHash;
};

constexpr uint64_t hashStart = 14695981039346656037ull;

// `hash` carried on over one row of pixels.
uint64_t HashRow(uint64_t hash, const unsigned char* bytes, size_t row) {
    // Eight bytes at a time for speed; a row of 3 pixels is 12 bytes, one word here and four
    // single bytes below.
    for (size_t i = 0; i + 8 <= row; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
        // Multiplying carries a change only towards the higher bits; this brings it back down to
        // the lower ones.
        hash ^= hash >> 29;
    }
    for (size_t i = row / 8 * 8; i < row; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Rows of `width` pixels, without the surface's padding.
uint64_t HashRows(const SDL_Surface& surface) {
    // Goes row by row, as Stream does, because an odd width ends each row in single bytes: hashing
    // several rows as one run would give another result.
    uint64_t hash = hashStart;
    for (int y = 0; y < surface.h; ++y) {
        hash = HashRow(hash, static_cast<const unsigned char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch,
                       static_cast<size_t>(surface.w) * 4);
    }
    return hash;
}
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, uint32_t rasteriser) : folder(std::move(folder)), rasteriser(rasteriser) {}

uint64_t RasterCache::Hash(std::string_view bytes) {
    // ImageLibrary::Version cuts its number from this result, so a change here changes that number
    // too.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::filesystem::path RasterCache::FileFor(const std::string& sprite, uint64_t contentHash, int width, int height) const {
    // The hash is padded to 16 digits, a length RemoveOlder relies on.
    return folder / fmt::format("{}-{:016x}-{}x{}.raster", sprite, contentHash, width, height);
}

std::optional<RasterCache::Shape> RasterCache::Open(std::ifstream& in, const std::string& sprite, uint64_t contentHash, int width,
                                                   int height, uint64_t& pixelsHash) const {
    if (folder.empty()) return std::nullopt;
    in.open(FileFor(sprite, contentHash, width, height), std::ios::binary);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The header's size is the raster's own and may differ from the one asked for, which is in the
    // file name, so the two are not compared. The format must have 32 bits because all later reads
    // count four bytes a pixel.
    if (std::memcmp(header.magic, magic, sizeof magic) != 0 || header.version != formatVersion ||
        header.rasteriser != rasteriser || header.contentHash != contentHash || header.width <= 0 || header.height <= 0 ||
        header.width > largest || header.height > largest || SDL_BITSPERPIXEL(header.pixelFormat) != 32 ||
        SDL_ISPIXELFORMAT_INDEXED(header.pixelFormat)) {
        return std::nullopt;
    }
    pixelsHash = header.pixelsHash;
    return Shape{header.width, header.height, header.pixelFormat, header.opaque != 0};
}

RasterCache::Found RasterCache::Load(const std::string& sprite, uint64_t contentHash, int width, int height) const {
    std::ifstream in;
    uint64_t pixelsHash = 0;
    const std::optional<Shape> shape = Open(in, sprite, contentHash, width, height, pixelsHash);
    if (!shape) return {};
    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, shape->width, shape->height, 32, shape->pixelFormat);
    if (!raster) return {};
    const auto row = static_cast<std::streamsize>(shape->width) * 4;
    bool whole = true;
    for (int y = 0; y < shape->height && whole; ++y) {
        // Read row by row because the surface's pitch may be wider than the pixels.
        whole = static_cast<bool>(in.read(static_cast<char*>(raster->pixels) + static_cast<ptrdiff_t>(y) * raster->pitch, row));
    }
    // Nothing may follow the pixels, and they must be the ones written.
    if (!whole || in.peek() != std::ifstream::traits_type::eof() || HashRows(*raster) != pixelsHash) {
        SDL_FreeSurface(raster);
        return {};
    }
    return {raster, shape->opaque};
}

bool RasterCache::Stream(const std::string& sprite, uint64_t contentHash, int width, int height,
                         const std::function<bool(const Shape&)>& begin,
                         const std::function<void(int y, int rows, const void* pixels, int pitch)>& band) const {
    std::ifstream in;
    uint64_t pixelsHash = 0;
    const std::optional<Shape> shape = Open(in, sprite, contentHash, width, height, pixelsHash);
    if (!shape || !begin(*shape)) return false;
    // Bands of about 64 KiB: the picture is never whole in memory but where it goes.
    const int pitch = shape->width * 4;
    // A raster 300 pixels wide has rows of 1200 bytes, so a band holds 54 of them.
    const int rows = std::max(1, 65536 / pitch);
    std::vector<unsigned char> pixels(static_cast<size_t>(rows) * static_cast<size_t>(pitch));
    uint64_t hash = hashStart;
    for (int y = 0; y < shape->height; y += rows) {
        const int count = std::min(rows, shape->height - y);
        if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(count) * pitch)) return false;
        for (int r = 0; r < count; ++r) hash = HashRow(hash, pixels.data() + static_cast<ptrdiff_t>(r) * pitch, static_cast<size_t>(pitch));
        band(y, count, pixels.data(), pitch);
    }
    // The hash is known only after the last band was handed over, so on false the caller may
    // already have pixels it must not use.
    return in.peek() == std::ifstream::traits_type::eof() && hash == pixelsHash;
}

bool RasterCache::Store(const std::string& sprite, uint64_t contentHash, int width, int height, const SDL_Surface& raster,
                        bool opaque) const {
    if (folder.empty() || raster.format->BitsPerPixel != 32) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = FileFor(sprite, contentHash, width, height);
    // Written whole under a name of its own first: a reader never sees half a file, and runs
    // side by side do not write into each other's.
    const std::filesystem::path partial = fmt::format("{}.{}.partial", file.string(), getpid());
    Header header{};
    std::memcpy(header.magic, magic, sizeof magic);
    header.version = formatVersion;
    header.rasteriser = rasteriser;
    header.pixelFormat = raster.format->format;
    header.width = raster.w;
    header.height = raster.h;
    header.opaque = opaque ? 1 : 0;
    header.contentHash = contentHash;
    // Hashed without padding, so a reader's surface may have another pitch and still match.
    header.pixelsHash = HashRows(raster);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        const auto row = static_cast<std::streamsize>(raster.w) * 4;
        for (int y = 0; y < raster.h && out; ++y) {
            out.write(static_cast<const char*>(raster.pixels) + static_cast<ptrdiff_t>(y) * raster.pitch, row);
        }
        // Flushing brings out write errors still held back by the buffer, before the file can take
        // its final name.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    RemoveOlder(sprite, file.filename().string(), width, height);
    return true;
}

void RasterCache::RemoveOlder(const std::string& sprite, const std::string& kept, int width, int height) const {
    std::error_code error;
    // The folder is listed once, at the first store; from then on the set is kept up to date by
    // hand, sparing a listing for each sprite.
    if (!names) {
        names.emplace();
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names->insert(entry.path().filename().string());
    }
    names->insert(kept);
    const std::string prefix = sprite + "-";
    const std::string suffix = fmt::format("-{}x{}.raster", width, height);
    // The names are sorted, so those with the prefix stand together. For sprite "a" at 20x20 a
    // name must have 2 + 16 + 13 = 31 characters; one of "a-b" has 33 and stays.
    for (auto it = names->lower_bound(prefix); it != names->end() && it->starts_with(prefix);) {
        // The hash between the two is 16 digits: "a" never takes "a-b"'s files.
        if (it->size() == prefix.size() + 16 + suffix.size() && it->ends_with(suffix) && *it != kept) {
            std::filesystem::remove(folder / *it, error);
            it = names->erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sugarloop
