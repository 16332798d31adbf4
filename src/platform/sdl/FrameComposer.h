#pragma once

#include <vector>

#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sugarloop {

// Keeps the frame on a canvas texture and brings it up to date by drawing again only the areas
// that changed since the frame before; the canvas then goes to the window in one copy. Where the
// renderer cannot draw into textures every frame is drawn whole.
class FrameComposer {
public:
    explicit FrameComposer(SDL_Renderer* renderer) : renderer(renderer) {}
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // Draws the frame that `commands` describe, clipped to `content` and black around it, and
    // keeps them (handing back the last frame's storage). False when it is the frame drawn last
    // time: nothing new to present.
    bool Compose(std::vector<DrawCommand>& commands, PixelRect content);
    // The next frame is drawn whole (the window was uncovered or its pixels were lost).
    void Invalidate() { shown.clear(), whole = true; }

private:
    // The canvas at the output's size; false when there can be none.
    bool Canvas(int width, int height);
    void Paint(PixelRect area, PixelRect content, const std::vector<DrawCommand>& commands);
    void Run(const DrawCommand& command);
    void RunRadial(const DrawCommand& command);

    SDL_Renderer* renderer;
    SDL_Texture* canvas = nullptr;
    int canvasWidth = 0;
    int canvasHeight = 0;
    bool noCanvas = false;
    bool whole = true;
    PixelRect shownContent;
    std::vector<DrawCommand> shown;
};

}  // namespace sugarloop
