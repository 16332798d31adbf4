#pragma once

#include <span>
#include <vector>

#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/FrameUnderlay.h"
#include "platform/sdl/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sugarloop {

// Keeps the last frame and brings it up to date by drawing again only the areas that changed
// since. The software renderer keeps its window's pixels between frames and is drawn into
// directly; other renderers may lose them when presenting, so the frame is kept on a canvas
// texture that goes to the window in one copy. Where neither works every frame is drawn whole.
// In software the first commands that stay the same under a changing frame are kept drawn in an
// underlay, from which an area drawn again starts.
class FrameComposer {
public:
    explicit FrameComposer(SDL_Renderer* renderer) : renderer(renderer), underlay(renderer) {}
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // What the window shows around the canvas: a texture the window's size, or null for black.
    void SetBackdrop(SDL_Texture* texture) {
        if (texture != backdrop) whole = true;
        backdrop = texture;
    }
    // Draws the frame that `commands` describe, clipped to `content` with the backdrop around it, and
    // keeps them (handing back the last frame's storage). False when it is the frame drawn last
    // time: nothing new to present.
    bool Compose(std::vector<DrawCommand>& commands, PixelRect content);
    // The next frame is drawn whole (the window was uncovered or its pixels were lost).
    void Invalidate() {
        shown.clear();
        whole = true;
        underlay.Drop();
    }

private:
    enum class Keeper { Unknown, Window, Canvas, Nothing };
    // Where the frame is kept, ready for an output of this size.
    Keeper Keep(int width, int height);
    // Draws `area` of the frame of `commands`, from the underlay where `fromUnderlay` and it holds any.
    void Paint(PixelRect area, PixelRect content, std::span<const DrawCommand> commands, bool fromUnderlay);
    // The first of `commands` from `lowest` on that can show in `area`.
    static size_t FirstSeen(PixelRect area, std::span<const DrawCommand> commands, size_t lowest);
    void Run(const DrawCommand& command);
    void RunRadial(const DrawCommand& command);

    SDL_Renderer* renderer;
    Keeper keeper = Keeper::Unknown;
    SDL_Texture* canvas = nullptr;
    SDL_Texture* backdrop = nullptr;
    int keptWidth = 0;
    int keptHeight = 0;
    bool whole = true;
    PixelRect shownContent;
    std::vector<DrawCommand> shown;
    // This frame's areas to draw again, kept for their storage.
    std::vector<PixelRect> areas;
    FrameUnderlay underlay;
};

}  // namespace sugarloop
