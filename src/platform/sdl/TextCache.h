#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sugarloop {

class Text;

// Labels drawn by SDL_ttf into textures, outline under the letters, kept while they are shown.
class TextCache {
public:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFolder);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label at `scale` window pixels per canvas pixel, lines broken at `wrapWidth` pixels
    // when that is above 0. Null for empty text or when no font could be opened.
    const Label* Get(const Text& text, float scale, int wrapWidth);
    void EndFrame();

private:
    struct Entry {
        Label label;
        uint64_t lastUsed = 0;
    };
    // Text, pixel size, bold, colour, outline colour, outline pixels, wrap width, alignment.
    using Key = std::tuple<std::string, int, bool, uint32_t, uint32_t, int, int, int>;
    using FontKey = std::tuple<int, bool, int>;

    TTF_Font* Font(int size, bool bold, int outline);

    SDL_Renderer* renderer;
    std::filesystem::path fontFolder;
    std::map<FontKey, TTF_Font*> fonts;
    std::map<Key, Entry> labels;
    uint64_t frame = 0;
};

}  // namespace sugarloop
