/*
 * Draws labels with SDL_ttf and keeps their textures, so that a label asked for again is only
 * looked up. On a miss Get goes to Surface, which tries the disk cache when there is one, and then
 * to Fitted, which has Draw render the text at ever smaller sizes until it fits. Font opens each
 * face once per size, weight and outline and keeps it until the cache is destroyed. The cache owns
 * the textures, so the renderer must outlive it, and EndFrame drops the labels that have gone
 * unused.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/Text.h"
#include "platform/sdl/TtfLibrary.h"

namespace sugarloop {

namespace {
// Counted in calls of EndFrame: a label last asked for in frame 10 goes when the counter reaches
// 130.
constexpr uint64_t keepFrames = 120;

// Values outside 0…1 are clamped first, as they would wrap around in eight bits. 0.5 gives 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Serves as part of the label's key: (1, 0.5, 0) packs to ff8000. Colours that round to the same
// bytes share one label.
uint32_t PackRgb(const Color& c) { return Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b); }

SDL_Color Opaque(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), 255}; }

int WrappedAlign(Text::Horizontal h) {
    switch (h) {
        case Text::Horizontal::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case Text::Horizontal::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case Text::Horizontal::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Reached only by a value that is none of the three.
    return TTF_WRAPPED_ALIGN_CENTER;
}

SDL_Surface* Render(const TtfLibrary& ttf, TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth, int align) {
    // The alignment is a state of the font, and fonts are shared between labels, so it is set
    // before each rendering.
    ttf.setFontWrappedAlign(font, align);
    // A width of 0 makes SDL_ttf break at newlines only. A negative one would turn into a huge
    // unsigned width, hence the floor.
    return ttf.renderWrapped(font, text.c_str(), color, static_cast<Uint32>(std::max(wrapWidth, 0)));
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFolder, std::filesystem::path displayFont)
    : renderer(renderer), fontFolder(std::move(fontFolder)), displayFont(std::move(displayFont)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : labels) SDL_DestroyTexture(entry.label.texture);
    for (auto& [key, font] : fonts) {
        // Fonts that failed to open are kept as null. One that did open means the library was
        // loaded, so `ttf` is set here.
        if (font) ttf->closeFont(font);
    }
}

TTF_Font* TextCache::Font(int size, bool bold, int outline) {
    const FontKey key{size, bold, outline};
    // May be null: a font that failed before is not tried or logged again.
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!ttf) {
        std::string error;
        ttf = TtfLibrary::Get(error);
        if (!ttf) {
            // Unlike a missing font, a missing library is not stored, so each call tries again;
            // the flag keeps the log to one line.
            if (!warnedLibrary) spdlog::error("no labels: {}", error);
            warnedLibrary = true;
            return nullptr;
        }
    }
    // Bold labels are the game's display face, rounded; DejaVu stands in when it is missing.
    const auto body = fontFolder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = bold && !displayFont.empty() ? ttf->openFont(displayFont.c_str(), size) : nullptr;
    if (bold && !displayFont.empty() && !font && !warnedDisplayFont) {
        spdlog::warn("could not open the display font {} (is fonts-comfortaa installed?); using {}", displayFont.string(),
                     body.string());
        warnedDisplayFont = true;
    }
    if (!font) font = ttf->openFont(body.c_str(), size);
    if (!font) {
        spdlog::error("could not open the font {}: {} (is fonts-dejavu-core installed?)", body.string(), SDL_GetError());
    } else if (outline > 0) {
        // The outline is a state of the font too, which is why it is part of the key and outlined
        // faces are opened separately.
        ttf->setFontOutline(font, outline);
    }
    fonts[key] = font;
    return font;
}

// The caller frees the surface. If the outline cannot be drawn, the plain letters are returned.
SDL_Surface* TextCache::Draw(const Text& text, int size, int outline, int wrap, int align) {
    TTF_Font* font = Font(size, text.bold, 0);
    if (!font) return nullptr;
    SDL_Surface* letters = Render(*ttf, font, text.text, Opaque(text.color), wrap, align);
    if (!letters || outline <= 0) return letters;
    // The outlined face is wider by the outline on each side; the letters go on top of it.
    TTF_Font* outlined = Font(size, text.bold, outline);
    // The wrap width grows with the outline so that both renderings break their lines alike: 200
    // with an outline of 3 becomes 206. Zero has to stay 0, or an unwrapped label would start to
    // wrap.
    SDL_Surface* under = outlined ? Render(*ttf, outlined, text.text, Opaque(text.outlineColor), wrap ? wrap + 2 * outline : 0, align) : nullptr;
    if (!under) return letters;
    SDL_Rect at{outline, outline, letters->w, letters->h};
    SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(letters, nullptr, under, &at);
    SDL_FreeSurface(letters);
    return under;
}

SDL_Surface* TextCache::Fitted(const Text& text, const Key& key, float scale, int wrap) {
    const auto& [letters, requested, bold, color, outlineColor, outlineWidth, boxWidth, boxHeight, align] = key;
    // Shrink to fit: a label never runs past its box's width, nor a wrapped one past its height.
    const int smallest = std::max(1, requested * 2 / 5);
    SDL_Surface* surface = nullptr;
    for (int size = requested;;) {
        // The outline shrinks with the letters: a width of 2 at scale 1.5 is 3 pixels at the full
        // size of 30 and 2 at size 20. It never falls below 1 while there is one.
        const int outline = text.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * scale * size / requested))) : 0;
        surface = Draw(text, size, outline, wrap, align);
        // At the smallest size the label is taken as it came out, whether it fits or not.
        if (!surface || size <= smallest) break;
        // A wrapped label is as wide as its box already (its outline aside): only its height can overflow.
        const float across = boxWidth > 0 && !text.wrap ? static_cast<float>(boxWidth) / static_cast<float>(surface->w) : 1;
        const float down = text.wrap && boxHeight > 0 ? static_cast<float>(boxHeight) / static_cast<float>(surface->h) : 1;
        const float ratio = std::min(across, down);
        if (ratio >= 1) break;
        SDL_FreeSurface(surface);
        surface = nullptr;
        // Wrapping changes with the size, so a wrapped label comes down in small steps.
        const float step = text.wrap ? std::max(ratio, 0.9f) : ratio;
        // The size falls by at least 1 each round, so the loop ends. From 30, a label 160 wide in
        // a box of 100 goes to 18; a wrapped one twice too high goes from 25 to 22.
        size = std::max(smallest, std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * step))));
    }
    return surface;
}

SDL_Surface* TextCache::Surface(const Text& text, const Key& key, float scale, int wrap) {
    if (!disk) return Fitted(text, key, scale, wrap);
    const auto& [letters, size, bold, color, outlineColor, outlineWidth, boxWidth, boxHeight, align] = key;
    // Everything in the key goes into the name, so a change of text, colour or box leads to
    // another stored raster.
    const std::string name = fmt::format("label-{:016x}", RasterCache::Hash(fmt::format("{}\n{} {} {:06x} {:06x} {} {} {} {}", letters, size, bold, color,
                                                                                    outlineColor, outlineWidth, boxWidth, boxHeight, align)));
    if (const RasterCache::Found found = disk->Load(name, fontsHash, size, boxWidth); found.raster) return found.raster;
    SDL_Surface* surface = Fitted(text, key, scale, wrap);
    // Only 32-bit surfaces are stored; others are rendered anew in each run.
    if (surface && surface->format->BitsPerPixel == 32) disk->Store(name, fontsHash, size, boxWidth, *surface, false);
    return surface;
}

void TextCache::KeepLabelsIn(std::filesystem::path cacheFolder) {
    // Fonts are named by their files, which an update of the system may change.
    std::string fonts;
    for (const auto& file : {displayFont, fontFolder / "DejaVuSans.ttf", fontFolder / "DejaVuSans-Bold.ttf"}) {
        std::error_code error;
        // The overloads with an error code do not throw. A missing file, or an empty display font
        // path, counts as 0 and 0, so installing it later changes the hash.
        const auto size = std::filesystem::file_size(file, error);
        const auto written = std::filesystem::last_write_time(file, error).time_since_epoch().count();
        fonts += fmt::format("{} {} {}\n", file.string(), error ? 0 : size, error ? 0 : written);
    }
    fontsHash = RasterCache::Hash(fonts);
    disk.emplace(std::move(cacheFolder), TtfLibrary::Version());
}

const TextCache::Label* TextCache::Get(const Text& text, float scale, int boxWidth, int boxHeight) {
    if (text.text.empty()) return nullptr;
    const int requested = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    // At least 1, because 0 means no wrapping further on.
    const int wrap = text.wrap ? std::max(1, boxWidth) : 0;
    const int align = WrappedAlign(text.horizontal);
    // The height counts for wrapped labels only; others share one texture across boxes of
    // different heights.
    const Key key{text.text, requested, text.bold, PackRgb(text.color), PackRgb(text.outlineColor), text.outlineWidth, boxWidth,
                  text.wrap ? boxHeight : 0, align};
    if (auto it = labels.find(key); it != labels.end()) {
        it->second.lastUsed = frame;
        return &it->second.label;
    }
    SDL_Surface* surface = Surface(text, key, scale, wrap);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const Label label{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next call tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [it, inserted] = labels.emplace(key, Entry{label, frame});
    return &it->second.label;
}

// Destroys textures, so a label from an earlier frame has to be asked for again through Get, which
// also renews its stamp.
void TextCache::EndFrame() {
    ++frame;
    std::erase_if(labels, [this](auto& item) {
        if (frame - item.second.lastUsed < keepFrames) return false;
        SDL_DestroyTexture(item.second.label.texture);
        return true;
    });
}

}  // namespace sugarloop
