#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/PictureStore.h"

namespace sugarloop {

namespace {
constexpr uint64_t keepFrames = 600;
// Stretched copies come and go with every step of an animated scale.
constexpr uint64_t keepSizedFrames = 120;
constexpr int largest = 2048;

bool IsSpriteName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer(renderer), folder(std::move(folder)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, entry] : sized) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : rasters) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        SDL_FreeSurface(entry.raster);
    }
}

SDL_Surface* SpriteCache::Decode(const std::string& encoded, int width, int height) {
    SDL_RWops* data = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    const bool svg = encoded.find("<svg") != std::string::npos;
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(data, width, height) : IMG_Load_RW(data, 0);
    SDL_RWclose(data);
    if (!surface || svg) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    SDL_Surface* sized = Stretch(rgba, rgba->w, width, height);
    SDL_FreeSurface(rgba);
    return sized;
}

int SpriteCache::Step(int pixels) {
    const int n = std::clamp(pixels, 1, largest);
    const int step = n <= 64 ? 8 : n <= 256 ? 16 : 64;
    return std::min(largest, (n + step - 1) / step * step);
}

const std::string* SpriteCache::Source(const std::string& sprite) {
    auto [it, inserted] = sources.try_emplace(sprite);
    if (inserted && pictures) {
        if (auto picture = pictures->Find(sprite)) it->second = *picture;
    }
    if (inserted && !it->second) {
        // Names are plain words: nothing outside the sprite folder can be reached through one.
        std::ifstream in;
        if (IsSpriteName(sprite)) in.open(folder / (sprite + ".svg"), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            it->second = text.str();
        } else {
            spdlog::warn("no sprite \"{}\" in {}", sprite, folder.string());
        }
    }
    return it->second ? &*it->second : nullptr;
}

SpriteCache::Entry* SpriteCache::Raster(const std::string& sprite, int width, int height) {
    const Key key{sprite, Step(width), Step(height)};
    if (auto it = rasters.find(key); it != rasters.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    const std::string* svg = Source(sprite);
    if (!svg) return nullptr;
    SDL_Surface* surface = Decode(*svg, std::get<1>(key), std::get<2>(key));
    if (!surface) {
        spdlog::warn("sprite \"{}\" could not be drawn: {}", sprite, IMG_GetError());
        sources[sprite].reset();
        return nullptr;
    }
    return &(rasters[key] = {surface, nullptr, Opaque(surface), frame});
}

SDL_Texture* SpriteCache::Upload(SDL_Surface* surface, bool opaque) {
    SDL_Texture* texture = nullptr;
    if (opaque) {
        // In the window's own format an opaque picture is copied as it is, not converted on every
        // copy; dropping an alpha that is full everywhere loses nothing.
        const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
        if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, format, 0)) {
            texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, same->w, same->h);
            if (texture && SDL_UpdateTexture(texture, nullptr, same->pixels, same->pitch) != 0) {
                SDL_DestroyTexture(texture);
                texture = nullptr;
            }
            SDL_FreeSurface(same);
        }
    }
    if (!texture) texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    // Opaque pictures (the backgrounds) are copied, not blended: far cheaper in software.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, int width, int height) {
    Entry* entry = Raster(sprite, width, height);
    if (!entry) return nullptr;
    if (!entry->texture) entry->texture = Upload(entry->raster, entry->opaque);
    return entry->texture;
}

SDL_Texture* SpriteCache::Sized(const std::string& sprite, int rasterWidth, int rasterHeight, float share, int width,
                                int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Entry* entry = Raster(sprite, rasterWidth, rasterHeight);
    if (!entry) return nullptr;
    SDL_Surface* raster = entry->raster;
    const int columns = std::clamp(static_cast<int>(std::lround(raster->w * share)), 1, raster->w);
    if (columns == raster->w && width == raster->w && height == raster->h) return Get(sprite, rasterWidth, rasterHeight);
    const SizedKey key{sprite, raster->w, raster->h, columns, width, height, -1};
    if (auto it = sized.find(key); it != sized.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // The same linear stretch the renderer makes of a blended picture, done once.
    SDL_Surface* stretched = Stretch(raster, columns, width, height);
    SDL_Texture* texture = stretched ? Upload(stretched, entry->opaque) : nullptr;
    SDL_FreeSurface(stretched);
    if (texture) sized[key] = {texture, frame};
    return texture;
}

SDL_Texture* SpriteCache::Turned(const std::string& sprite, int rasterWidth, int rasterHeight, int width, int height,
                                 int quarterTurns) {
    if (width <= 0 || height <= 0) return nullptr;
    Entry* entry = Raster(sprite, rasterWidth, rasterHeight);
    if (!entry || entry->opaque) return nullptr;
    SDL_Surface* raster = entry->raster;
    const SizedKey key{sprite, raster->w, raster->h, raster->w, width, height, quarterTurns};
    if (auto it = sized.find(key); it != sized.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    // The renderer turns the picture as it is when it has the drawn size, and otherwise first
    // stretches it and takes the stretched copy to ARGB8888.
    SDL_Surface* upright = nullptr;
    if (width == raster->w && height == raster->h) {
        upright = raster;
        ++raster->refcount;
    } else if (SDL_Surface* stretched = Stretch(raster, raster->w, width, height)) {
        upright = SDL_ConvertSurfaceFormat(stretched, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(stretched);
    }
    SDL_Surface* turned = upright ? Turn(upright, quarterTurns) : nullptr;
    SDL_FreeSurface(upright);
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
    const bool across = quarterTurns % 2 != 0;
    SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, across ? h : w, across ? w : h, 32, surface->format->format);
    if (!turned) return nullptr;
    const auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch) + x;
    };
    for (int y = 0; y < turned->h; ++y) {
        for (int x = 0; x < turned->w; ++x) {
            // Clockwise on screen: a quarter turn brings the left column to the top row.
            const int sx = quarterTurns == 0 ? x : quarterTurns == 1 ? y : quarterTurns == 2 ? w - 1 - x : w - 1 - y;
            const int sy = quarterTurns == 0 ? y : quarterTurns == 1 ? h - 1 - x : quarterTurns == 2 ? h - 1 - y : x;
            *at(turned, x, y) = *at(surface, sx, sy);
        }
    }
    return turned;
}

bool SpriteCache::Opaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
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

void SpriteCache::EndFrame() {
    ++frame;
    std::erase_if(sized, [this](auto& item) {
        if (frame - item.second.lastUsed < keepSizedFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    std::erase_if(rasters, [this](auto& item) {
        if (frame - item.second.lastUsed < keepFrames) return false;
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
        SDL_FreeSurface(item.second.raster);
        return true;
    });
}

}  // namespace sugarloop
