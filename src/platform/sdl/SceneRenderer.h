#pragma once

#include <filesystem>

#include "platform/Letterbox.h"
#include "platform/Rect.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

struct SDL_Renderer;

namespace sugarloop {

class Image;
class SdlWindow;
class Text;
class World;

// Draws a frame of the world: the sprites through the main camera, ordered by sorting layer and
// then sorting order, and on top the UI canvases in their drawing order. The reference canvas is
// scaled to fit the window, with black bars where the shapes differ.
class SceneRenderer {
public:
    SceneRenderer(SdlWindow& window, const std::filesystem::path& spriteFolder,
                  const std::filesystem::path& fontFolder = SUGARLOOP_FONT_DIR);

    // Draws without presenting, so the frame can still be saved.
    void Draw(World& world);
    void Present();

private:
    void DrawSprites(World& world, const Letterbox& fit);
    void DrawUI(World& world, const Letterbox& fit);
    void DrawImage(const Image& image, Rect area);
    void DrawText(const Text& text, Rect area, float scale);
    void DrawRadial(struct SDL_Texture* texture, const Image& image, Rect area);

    SDL_Renderer* renderer;
    SpriteCache sprites;
    TextCache texts;
};

}  // namespace sugarloop
