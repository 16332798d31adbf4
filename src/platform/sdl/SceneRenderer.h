#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/Letterbox.h"
#include "platform/Rect.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/FrameComposer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

struct SDL_Renderer;

namespace sugarloop {

class GameObject;
class Image;
class SpriteRenderer;
class SdlWindow;
class Text;
class World;

// Draws a frame of the world: the sprites through the main camera, ordered by sorting layer and
// then sorting order, and on top the UI canvases in their drawing order. The canvas, as wide as a
// landscape window, is scaled to fit the window, with the backdrop picture above and below it in
// a window taller than the portrait canvas. A frame is first written
// down as drawing commands; only what changed since the last frame is drawn again, and a frame
// that changed nothing is not presented.
class SceneRenderer {
public:
    SceneRenderer(SdlWindow& window, const std::filesystem::path& spriteFolder,
                  const std::filesystem::path& fontFolder = SUGARLOOP_FONT_DIR,
                  const std::filesystem::path& displayFont = SUGARLOOP_DISPLAY_FONT);

    // Draws without presenting, so the frame can still be saved.
    void Draw(World& world);
    // Shows the frame drawn last, unless it is the one already on screen; true when it did.
    bool Present();
    // The window lost its pixels (uncovered, resized): the next frame is drawn and shown whole.
    void Invalidate();
    // Sprite rasters are kept in `cacheFolder` between runs, and so are the labels drawn until
    // StopKeepingLabels: those of the game's start.
    void KeepRastersIn(const std::filesystem::path& cacheFolder) {
        sprites.KeepRastersIn(cacheFolder);
        texts.KeepLabelsIn(cacheFolder);
    }
    void StopKeepingLabels() { texts.StopKeeping(); }
    // A new scene comes in: the pictures of the one before are let go, and the next frame is
    // drawn whole.
    void ForgetPictures();

private:
    void DrawSprites(World& world, const Letterbox& fit);
    // The sprites to draw of the object and its subtree, unless it is inactive.
    void CollectSprites(const GameObject& object);
    // `dst` in window pixels, `flip` in SDL_RendererFlip bits, `angle` counter-clockwise degrees.
    void DrawSprite(const SpriteRenderer& sprite, Rect dst, int flip, float angle);
    void DrawUI(World& world, const Letterbox& fit);
    // `scale`: window pixels per canvas unit of the image's object.
    void DrawImage(const Image& image, Rect area, float scale);
    void DrawText(const Text& text, Rect area, float scale);
    // Gives the label's command its texture and place.
    bool PlaceLabel(const Text& text, Rect area, float scale, DrawCommand& copy);
    // Gives a command its texture (and the shape that texture decides); false drops it.
    using Fetch = std::function<bool(DrawCommand&)>;
    void Push(const DrawCommand& command, Fetch fetch);
    // Textures are fetched from the top of the frame down, as far as the first command that
    // hides everything under it: what it hides is left out, and needs no texture at all.
    void KeepSeen(PixelRect content);

    // Shown beside the canvas when the window's shape differs from it.
    static constexpr const char* backdropSprite = "backdrop";

    SDL_Renderer* renderer;
    SpriteCache sprites;
    TextCache texts;
    FrameComposer composer;
    // This frame's commands, kept between frames for their storage, and how each gets its
    // texture (empty: it has it or needs none).
    std::vector<DrawCommand> commands;
    std::vector<Fetch> fetches;
    // Kept between frames for their storage: the sprites of this frame, and which commands got
    // their textures.
    std::vector<const SpriteRenderer*> visible;
    std::vector<bool> fetched;
    bool changed = true;
};

}  // namespace sugarloop
