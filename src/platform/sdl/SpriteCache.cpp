#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {
constexpr uint64_t keepFrames = 600;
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
    for (auto& [key, entry] : textures) SDL_DestroyTexture(entry.texture);
}

int SpriteCache::Step(int pixels) {
    const int n = std::clamp(pixels, 1, largest);
    const int step = n <= 64 ? 8 : n <= 256 ? 16 : 64;
    return std::min(largest, (n + step - 1) / step * step);
}

const std::string* SpriteCache::Source(const std::string& sprite) {
    auto [it, inserted] = sources.try_emplace(sprite);
    if (inserted) {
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

SDL_Texture* SpriteCache::Get(const std::string& sprite, int width, int height) {
    const Key key{sprite, Step(width), Step(height)};
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    const std::string* svg = Source(sprite);
    if (!svg) return nullptr;
    SDL_RWops* data = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(data, std::get<1>(key), std::get<2>(key));
    SDL_RWclose(data);
    if (!surface) {
        spdlog::warn("sprite \"{}\" could not be drawn: {}", sprite, IMG_GetError());
        sources[sprite].reset();
        return nullptr;
    }
    const bool opaque = Opaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    // Opaque pictures (the backgrounds) are copied, not blended: far cheaper in software.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    textures[key] = {texture, frame};
    return texture;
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
    std::erase_if(textures, [this](auto& item) {
        if (frame - item.second.lastUsed < keepFrames) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace sugarloop
