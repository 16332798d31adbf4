/*
 * Makes SDL textures of sprites at the sizes they are drawn at, usually in two stages: a raster at
 * a stepped size, then a copy stretched, sliced or turned to exact pixels. The drawing methods ask
 * Raster for an entry, Pixels for its pixels (from memory, then disk, then by decoding) and
 * Release to let those pixels go again. Streamed is the short way for big opaque pictures already
 * on disk. The maps own the textures handed out, so callers must not destroy them. A shared frame
 * counter stamps entries as they are asked for; EndFrame advances it and drops the stale ones.
 */
#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/PictureStore.h"
#include "platform/sdl/ImageLibrary.h"

namespace sugarloop {

namespace {
// Counted in calls of EndFrame: a raster last asked for in frame 100 goes when the counter reaches
// 700.
constexpr uint64_t keepFrames = 600;
// Stretched copies come and go with every step of an animated scale.
constexpr uint64_t keepSizedFrames = 120;
// The bound of Step on either side. It is a multiple of the coarsest step, 64, so rounding up
// never passes it.
constexpr int largest = 2048;
// At four bytes a pixel this is exactly 128×128, which still counts as small because the
// comparisons include the limit.
constexpr size_t smallRasterBytes = 64 * 1024;

// Dots and slashes fail the test, so a name can neither climb out of a folder nor bring its own
// extension. The characters are taken as unsigned because isalnum is undefined for negative
// values.
bool IsSpriteName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer(renderer), folder(std::move(folder)) {}

// Has to run while the renderer is alive: SDL frees a renderer's textures along with it, and Clear
// would then be handed dangling pointers.
SpriteCache::~SpriteCache() { Clear(); }

// The raster needs no test, since SDL_FreeSurface ignores null, which is what Release leaves
// behind.
void SpriteCache::Destroy(const Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    SDL_FreeSurface(entry.raster);
}

// The hashes and slices stay: they hold no textures and spare reading the sprites again.
void SpriteCache::Clear() {
    for (auto& [key, entry] : sized) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : sliced) SDL_DestroyTexture(entry.texture);
    sliced.clear();
    for (auto& [key, entry] : rasters) Destroy(entry);
    sized.clear();
    rasters.clear();
}

// The format is told by the content, not by a name: anything that contains "<svg" is drawn as SVG,
// the rest goes to the general loader.
SDL_Surface* SpriteCache::Decode(const std::string& encoded, int width, int height) {
    std::string error;
    const ImageLibrary* image = ImageLibrary::Get(error);
    if (!image) {
        // Passed on as SDL's error so that the warning in Pixels can print it like any other. The
        // "%s" keeps percent signs in the text from being read as a format.
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    // The stream reads straight from the string without copying it, so the string must live until
    // the stream is closed.
    SDL_RWops* data = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    const bool svg = encoded.find("<svg") != std::string::npos;
    SDL_Surface* surface = svg ? image->loadSizedSvg(data, width, height) : image->load(data, 0);
    SDL_RWclose(data);
    if (!surface || svg) return surface;
    // The linear stretch takes only 32-bit surfaces, while a PNG or JPEG may load with 24 bits or
    // a palette.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    // Both sides are stretched independently: a picture whose proportions differ from those asked
    // for comes out distorted, not cropped or padded.
    SDL_Surface* sized = Stretch(rgba, rgba->w, width, height);
    SDL_FreeSurface(rgba);
    return sized;
}

// Rounds up to multiples of 8, 16 or 64, coarser as sizes grow: 50 gives 56, 100 gives 112, 300
// gives 320. Zero and less give 8, and anything over 2048 gives 2048. A stepped size maps to
// itself, so it may be passed through again.
int SpriteCache::Step(int pixels) {
    const int n = std::clamp(pixels, 1, largest);
    const int step = n <= 64 ? 8 : n <= 256 ? 16 : 64;
    return std::min(largest, (n + step - 1) / step * step);
}

// The received pictures are asked first and under any name; only the folder lookup is held to
// plain names. The result may therefore be PNG or JPEG bytes as well as SVG.
std::optional<std::string> SpriteCache::ReadSvg(const std::string& sprite) const {
    if (pictures) {
        if (auto picture = pictures->Find(sprite)) return *picture;
    }
    // Names are plain words: nothing outside the sprite folder can be reached through one.
    if (!IsSpriteName(sprite)) return std::nullopt;
    // Binary, so that the bytes hashed and decoded are exactly those of the file.
    std::ifstream in(folder / (sprite + ".svg"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SpriteCache::KeepRastersIn(std::filesystem::path cacheFolder) {
    // SDL_image draws the SVGs: another version may draw other pixels.
    disk = RasterCache(std::move(cacheFolder), ImageLibrary::Version());
}

// An empty optional stays in the map for a sprite that could not be read, so it is looked for and
// warned of once. The pointer aims into the map and holds only until Pixels resets or replaces
// that hash.
const uint64_t* SpriteCache::ContentHash(const std::string& sprite) {
    auto [it, inserted] = hashes.try_emplace(sprite);
    if (inserted) {
        if (const auto svg = ReadSvg(sprite)) {
            it->second = RasterCache::Hash(*svg);
        } else {
            spdlog::warn("no sprite \"{}\" in {}", sprite, folder.string());
        }
    }
    return it->second ? &*it->second : nullptr;
}

// Takes the size as asked and steps it itself, so it must get the same size as the Raster call the
// entry came from. It also fills in the entry's size and opacity, which stay valid after the
// pixels are let go.
SDL_Surface* SpriteCache::Pixels(const std::string& sprite, int width, int height, Entry& entry) {
    if (entry.raster) return entry.raster;
    const uint64_t* hash = ContentHash(sprite);
    if (!hash) return nullptr;
    const int w = Step(width), h = Step(height);
    if (const RasterCache::Found found = disk.Load(sprite, *hash, w, h); found.raster) {
        entry.raster = found.raster;
        entry.opaque = found.opaque;
    } else {
        const auto svg = ReadSvg(sprite);
        SDL_Surface* surface = nullptr;
        if (svg) surface = Decode(*svg, w, h);
        if (!surface) {
            spdlog::warn("sprite \"{}\" could not be drawn: {}", sprite, SDL_GetError());
            // From now on ContentHash finds the empty optional and gives null, so a broken sprite
            // is not decoded again on every draw.
            hashes[sprite].reset();
            return nullptr;
        }
        // Kept under what was drawn, should the file have changed since it was first read.
        hashes[sprite] = RasterCache::Hash(*svg);
        entry.raster = surface;
        entry.opaque = Opaque(surface);
        // When the disk did not take the raster, memory holds the only copy, and Release must
        // leave it there or it would have to be drawn from the SVG again.
        entry.keepRaster = !disk.Store(sprite, *hashes[sprite], w, h, *surface, entry.opaque);
    }
    entry.width = entry.raster->w;
    entry.height = entry.raster->h;
    return entry.raster;
}

// Harmless when the pixels are already gone. A raster of 128×128 stays, one of 128×144 goes, and
// Pixels fetches it again when it is needed.
void SpriteCache::Release(Entry& entry) {
    // Small rasters (pieces, icons) are the ones stretched anew as they animate: they stay.
    if (entry.keepRaster || static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4 <= smallRasterBytes) return;
    SDL_FreeSurface(entry.raster);
    // The null makes Pixels load afresh and keeps Destroy from freeing the surface twice.
    entry.raster = nullptr;
}

SpriteCache::Entry* SpriteCache::Raster(const std::string& sprite, int width, int height) {
    const Key key{sprite, Step(width), Step(height)};
    if (auto it = rasters.find(key); it != rasters.end()) {
        // Stamped even when only a stretched copy is wanted, so a raster does not age while Sized
        // or Turned still ask for it.
        it->second.lastUsed = frame;
        return &it->second;
    }
    // Goes into the map only once it has pixels, so a failed sprite leaves no empty entry behind.
    Entry entry;
    if (!Pixels(sprite, width, height, entry)) return nullptr;
    entry.lastUsed = frame;
    // The copy in the map takes over the raster; Entry frees nothing by itself. The address stays
    // good until EndFrame or Clear removes the entry.
    return &(rasters[key] = entry);
}

// Calls `doneWithSurface` exactly once on each path, failures included. The callback may free the
// surface, so nothing may read it afterwards.
SDL_Texture* SpriteCache::Upload(SDL_Surface* surface, bool opaque, const std::function<void()>& doneWithSurface) {
    SDL_Texture* texture = nullptr;
    if (opaque) {
        // In the window's own format an opaque picture is copied as it is, not converted on every
        // copy; dropping an alpha that is full everywhere loses nothing.
        const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
        // Should the conversion fail, the surface is still untouched and the general way below is
        // taken.
        if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, format, 0)) {
            // The pictures are the big ones: no more than two copies at a time.
            doneWithSurface();
            texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, same->w, same->h);
            // A failure here ends in null with no second attempt, because the original pixels may
            // already be gone.
            if (texture && SDL_UpdateTexture(texture, nullptr, same->pixels, same->pitch) != 0) {
                SDL_DestroyTexture(texture);
                texture = nullptr;
            }
            SDL_FreeSurface(same);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            return texture;
        }
    }
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    doneWithSurface();
    // Opaque pictures (the backgrounds) are copied, not blended: far cheaper in software.
    if (texture) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

// Takes the surface over whether or not a texture comes of it. Null is let through so that callers
// can pass on a failed stretch untested.
SDL_Texture* SpriteCache::Adopt(SDL_Surface* surface, bool opaque) {
    if (!surface) return nullptr;
    return Upload(surface, opaque, [&surface] {
        SDL_FreeSurface(surface);
        surface = nullptr;
    });
}

SDL_Texture* SpriteCache::Streamed(const std::string& sprite, int width, int height) {
    const Key key{sprite, Step(width), Step(height)};
    // Only for a size that has no entry yet: storing over an existing one would lose its texture
    // and raster.
    const uint64_t* hash = rasters.contains(key) ? nullptr : ContentHash(sprite);
    if (!hash) return nullptr;
    Entry entry;
    Uint32 format = 0, stored = 0;
    std::vector<unsigned char> converted;
    // Decides from the stored shape whether to stream at all, and sets up the texture and formats
    // that `band` relies on, so it has to succeed before any band comes.
    const auto begin = [&](const RasterCache::Shape& shape) {
        // Small rasters stay in memory, and only opaque pictures go to the window's format.
        if (!shape.opaque || static_cast<size_t>(shape.width) * static_cast<size_t>(shape.height) * 4 <= smallRasterBytes ||
            shape.width != std::get<1>(key) || shape.height != std::get<2>(key)) {
            return false;
        }
        format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
        stored = shape.pixelFormat;
        if (SDL_BITSPERPIXEL(format) != 32) return false;
        entry.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, shape.width, shape.height);
        entry.width = shape.width;
        entry.height = shape.height;
        entry.opaque = true;
        return entry.texture != nullptr;
    };
    const auto band = [&](int y, int rows, const void* pixels, int pitch) {
        // One buffer serves all the bands, so memory holds a strip of the picture instead of the
        // whole.
        converted.resize(static_cast<size_t>(rows) * static_cast<size_t>(pitch));
        SDL_ConvertPixels(entry.width, rows, stored, pixels, pitch, format, converted.data(), pitch);
        const SDL_Rect rect{0, y, entry.width, rows};
        SDL_UpdateTexture(entry.texture, &rect, converted.data(), pitch);
    };
    if (!disk.Stream(sprite, *hash, Step(width), Step(height), begin, band)) {
        // The texture may have been made before the reading failed; it is in no map yet, so it
        // must be destroyed here.
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    entry.lastUsed = frame;
    // Stored without a raster. If a stretched copy is asked for later, Pixels loads the raster
    // then.
    return (rasters[key] = entry).texture;
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, int width, int height) {
    // A big picture kept on disk goes into its texture a band at a time, never whole in memory
    // twice over.
    if (SDL_Texture* texture = Streamed(sprite, width, height)) return texture;
    Entry* entry = Raster(sprite, width, height);
    if (!entry) return nullptr;
    if (!entry->texture) {
        if (SDL_Surface* raster = Pixels(sprite, width, height, *entry)) {
            // The raster is let go from inside Upload, as soon as it has been read, instead of
            // lying beside the finished texture.
            entry->texture = Upload(raster, entry->opaque, [entry] { Release(*entry); });
        }
    }
    Release(*entry);
    return entry->texture;
}

SDL_Texture* SpriteCache::Sized(const std::string& sprite, int rasterWidth, int rasterHeight, float share, int width,
                                int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Drawn whole at the stepped size, the picture needs no stretching. Streaming has to be tried
    // before Raster, which would load all its pixels and make the entry that rules streaming out.
    if (share >= 1 && width == Step(rasterWidth) && height == Step(rasterHeight)) {
        if (SDL_Texture* texture = Streamed(sprite, rasterWidth, rasterHeight)) return texture;
    }
    Entry* entry = Raster(sprite, rasterWidth, rasterHeight);
    if (!entry) return nullptr;
    // At least one column, so that a tiny share still draws something: of 320 columns a share of
    // 0.25 takes 80, and a share of 0 takes 1.
    const int columns = std::clamp(static_cast<int>(std::lround(entry->width * share)), 1, entry->width);
    if (columns == entry->width && width == entry->width && height == entry->height) {
        return Get(sprite, rasterWidth, rasterHeight);
    }
    // Built from the raster's size, not the size asked for, so requests that round to the same
    // step share one copy. The -1 keeps it apart from a copy turned by 0 quarters.
    const SizedKey key{sprite, entry->width, entry->height, columns, width, height, -1};
    if (auto it = sized.find(key); it != sized.end()) {
        it->second.lastUsed = frame;
        Release(*entry);
        return it->second.texture;
    }
    // The same linear stretch the renderer makes of a blended picture, done once.
    SDL_Surface* raster = Pixels(sprite, rasterWidth, rasterHeight, *entry);
    SDL_Surface* stretched = raster ? Stretch(raster, columns, width, height) : nullptr;
    Release(*entry);
    SDL_Texture* texture = Adopt(stretched, entry->opaque);
    // A failure is not remembered, so the next draw tries again.
    if (texture) sized[key] = {texture, frame};
    return texture;
}

// Remembers also that a sprite declares no slicing. Nothing is ever removed from this map, so the
// pointer holds as long as the cache.
const NineSlice* SpriteCache::SliceOf(const std::string& sprite) {
    auto [it, inserted] = slices.try_emplace(sprite);
    if (inserted) {
        if (const auto svg = ReadSvg(sprite)) it->second = NineSlice::Read(*svg);
    }
    return it->second ? &*it->second : nullptr;
}

SDL_Texture* SpriteCache::Sliced(const std::string& sprite, const NineSlice& slice, int width, int height,
                                 float pixelsPerUnit) {
    if (width <= 0 || height <= 0) return nullptr;
    // Scales are told apart by thousandths: 1.5 becomes 1500. The slice is not in the key, so a
    // sprite must come with the same one each time.
    const SlicedKey key{sprite, width, height, static_cast<int>(std::lround(pixelsPerUnit * 1000))};
    if (auto it = sliced.find(key); it != sliced.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    const auto [rasterWidth, rasterHeight] = slice.RasterSize(width, height, pixelsPerUnit);
    Entry* entry = Raster(sprite, rasterWidth, rasterHeight);
    SDL_Surface* raster = entry ? Pixels(sprite, rasterWidth, rasterHeight, *entry) : nullptr;
    if (!raster) return nullptr;
    // Cleared to nothing: the parts cover the box, each stretched as the renderer would.
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format);
    for (const auto& [from, to] : slice.Parts(raster->w, raster->h, width, height, pixelsPerUnit)) {
        // Once a surface is missing or a stretch has failed, the remaining parts are passed over
        // and Adopt turns the null into a null texture.
        if (!framed || to.Empty()) continue;
        SDL_Rect source{from.x, from.y, from.width, from.height}, target{to.x, to.y, to.width, to.height};
        if (SDL_SoftStretchLinear(raster, &source, framed, &target) != 0) {
            SDL_FreeSurface(framed);
            framed = nullptr;
        }
    }
    Release(*entry);
    SDL_Texture* texture = Adopt(framed, entry->opaque);
    if (texture) sliced[key] = {texture, frame};
    return texture;
}

// `quarterTurns` should be 0 to 3: Turn treats whatever is not 0, 1 or 2 as three quarters.
SDL_Texture* SpriteCache::Turned(const std::string& sprite, int rasterWidth, int rasterHeight, int width, int height,
                                 int quarterTurns) {
    if (width <= 0 || height <= 0) return nullptr;
    Entry* entry = Raster(sprite, rasterWidth, rasterHeight);
    if (!entry) return nullptr;
    const SizedKey key{sprite, entry->width, entry->height, entry->width, width, height, quarterTurns};
    auto it = sized.find(key);
    if (it != sized.end()) it->second.lastUsed = frame;
    // Null has three causes here: the sprite is opaque, the copy exists already, or the pixels
    // cannot be had. The iterator tells the second from the others below.
    SDL_Surface* raster = entry->opaque || it != sized.end() ? nullptr : Pixels(sprite, rasterWidth, rasterHeight, *entry);
    if (!raster) {
        Release(*entry);
        return it != sized.end() ? it->second.texture : nullptr;
    }
    // The renderer turns the picture as it is when it has the drawn size, and otherwise first
    // stretches it and takes the stretched copy to ARGB8888.
    SDL_Surface* upright = nullptr;
    if (width == raster->w && height == raster->h) {
        upright = raster;
        // Shares the raster instead of copying it. Freeing `upright` then only lowers the count,
        // and the entry keeps its surface.
        ++raster->refcount;
    } else if (SDL_Surface* stretched = Stretch(raster, raster->w, width, height)) {
        upright = SDL_ConvertSurfaceFormat(stretched, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(stretched);
    }
    SDL_Surface* turned = upright ? Turn(upright, quarterTurns) : nullptr;
    SDL_FreeSurface(upright);
    Release(*entry);
    if (!turned) return nullptr;
    // Of the turned picture's own format: the blending from it is then the renderer's own.
    SDL_Texture* texture = SDL_CreateTexture(renderer, turned->format->format, SDL_TEXTUREACCESS_STATIC, turned->w, turned->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, turned->pixels, turned->pitch) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        sized[key] = {texture, frame};
    } else if (texture) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_FreeSurface(turned);
    return texture;
}

// The target takes the raster's format because SDL_SoftStretchLinear refuses surfaces of different
// formats. `columns` must lie between 1 and the raster's width.
SDL_Surface* SpriteCache::Stretch(SDL_Surface* raster, int columns, int width, int height) {
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format);
    if (!stretched) return nullptr;
    SDL_Rect from{0, 0, columns, raster->h};
    if (SDL_SoftStretchLinear(raster, &from, stretched, nullptr) != 0) {
        SDL_FreeSurface(stretched);
        return nullptr;
    }
    return stretched;
}

SDL_Surface* SpriteCache::Turn(SDL_Surface* surface, int quarterTurns) {
    const int w = surface->w, h = surface->h;
    // An odd number of quarters swaps the sides: 3×2 becomes 2×3.
    const bool across = quarterTurns % 2 != 0;
    SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, across ? h : w, across ? w : h, 32, surface->format->format);
    if (!turned) return nullptr;
    // Rows are found through the pitch, in bytes, as they may be padded. Pixels are taken to be
    // four bytes.
    const auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
    };
    for (int y = 0; y < turned->h; ++y) {
        for (int x = 0; x < turned->w; ++x) {
            // Clockwise on screen: a quarter turn brings the left column to the top row.
            const int sx = quarterTurns == 0 ? x : quarterTurns == 1 ? y : quarterTurns == 2 ? w - 1 - x : w - 1 - y;
            // Each target pixel looks up its source. For 3×2 turned once, target (0,0) comes from
            // (0,1), the bottom left, and (1,0) from (0,0).
            const int sy = quarterTurns == 0 ? y : quarterTurns == 1 ? h - 1 - x : quarterTurns == 2 ? h - 1 - y : x;
            *at(turned, x, y) = *at(surface, sx, sy);
        }
    }
    return turned;
}

bool SpriteCache::Opaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    // If the pixels cannot be read the answer is no: blending an opaque picture costs time, but
    // copying a transparent one would draw it wrongly.
    if (SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + static_cast<ptrdiff_t>(x) * 4), surface->format, &r, &g, &b, &a);
            if (a != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// Destroys textures, so a pointer from an earlier frame must be asked for again, not kept.
void SpriteCache::EndFrame() {
    ++frame;
    const auto unused = [this](auto& item) {
        if (frame - item.second.lastUsed < keepSizedFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    };
    std::erase_if(sized, unused);
    std::erase_if(sliced, unused);
    // A hit in Sliced stamps only the framed copy, so a raster may go while such copies are still
    // drawn; they are textures of their own and do not need it.
    std::erase_if(rasters, [this](auto& item) {
        if (frame - item.second.lastUsed < keepFrames) return false;
        Destroy(item.second);
        return true;
    });
}

}  // namespace sugarloop
