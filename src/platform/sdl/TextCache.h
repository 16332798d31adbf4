#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/sdl/RasterCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sugarloop {

class Text;
class TtfLibrary;

// Labels drawn by SDL_ttf into textures, outline under the letters, kept while they are shown.
// The labels of the game's start can be kept on disk as well: the next start shows them without
// opening a font, shaping or hinting a glyph.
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

    // Labels drawn from now on are kept in (and read back from) `cacheFolder` until StopKeeping:
    // the few of the start, not the ever-changing ones of play.
    void KeepLabelsIn(std::filesystem::path cacheFolder);
    void StopKeeping() { disk.reset(); }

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
    // The label, shrunk to fit, from the disk or drawn (and then kept there).
    SDL_Surface* Surface(const Text& text, const Key& key, float scale, int wrap);
    SDL_Surface* Fitted(const Text& text, const Key& key, float scale, int wrap);

    SDL_Renderer* renderer;
    std::filesystem::path fontFolder;
    std::filesystem::path displayFont;
    bool warnedDisplayFont = false;
    // Loaded with the first font.
    const TtfLibrary* ttf = nullptr;
    bool warnedLibrary = false;
    std::map<FontKey, TTF_Font*> fonts;
    std::map<Key, Entry> labels;
    uint64_t frame = 0;
    std::optional<RasterCache> disk;
    // The font files as they are now: labels drawn from other fonts are not used.
    uint64_t fontsHash = 0;
};

}  // namespace sugarloop
