#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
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

    // `displayFont` is the file of the bold face; empty or missing, DejaVu Sans Bold serves.
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFolder, std::filesystem::path displayFont = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label at `scale` window pixels per canvas pixel for a box of `boxWidth`×`boxHeight`
    // window pixels: wrapped at the box's width when the text wraps, and drawn smaller when it
    // would not fit (down to two fifths of its size). Null for empty text or when no font opens.
    const Label* Get(const Text& text, float scale, int boxWidth, int boxHeight);
    void EndFrame();

private:
    struct Entry {
        Label label;
        uint64_t lastUsed = 0;
    };
    // Text, pixel size, bold, colour, outline colour, outline width, box width, box height, alignment.
    using Key = std::tuple<std::string, int, bool, uint32_t, uint32_t, int, int, int, int>;
    using FontKey = std::tuple<int, bool, int>;

    TTF_Font* Font(int size, bool bold, int outline);
    SDL_Surface* Draw(const Text& text, int size, int outline, int wrap, int align);

    SDL_Renderer* renderer;
    std::filesystem::path fontFolder;
    std::filesystem::path displayFont;
    bool warnedDisplayFont = false;
    std::map<FontKey, TTF_Font*> fonts;
    std::map<Key, Entry> labels;
    uint64_t frame = 0;
};

}  // namespace sugarloop
