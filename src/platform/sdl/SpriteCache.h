#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sugarloop {

// The SVG sprites rasterised at the size they take on screen. Sizes are rounded up to steps so
// that an animated scale reuses a few textures instead of rasterising every frame; textures not
// drawn for a while are let go.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path folder);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised at least at `width`×`height` pixels; null when there is no such sprite.
    SDL_Texture* Get(const std::string& sprite, int width, int height);
    // Lets go of textures unused for many frames.
    void EndFrame();

    static int Step(int pixels);

private:
    // Every pixel fully covers what lies under it.
    static bool Opaque(SDL_Surface* surface);
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;

    const std::string* Source(const std::string& sprite);

    SDL_Renderer* renderer;
    std::filesystem::path folder;
    std::map<std::string, std::optional<std::string>> sources;
    std::map<Key, Entry> textures;
    uint64_t frame = 0;
};

}  // namespace sugarloop
