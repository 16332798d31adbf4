#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sdl/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sugarloop {

// The first commands of a frame that stay the same while what lies over them changes (a board's
// cells and frame under its pulsing pieces), kept drawn in a texture of the window's own pixel
// format: an area drawn again starts from one plain copy of it instead of blending each of them
// anew. For the software renderer, where every blend costs the CPU.
class FrameUnderlay {
public:
    explicit FrameUnderlay(SDL_Renderer* renderer) : renderer(renderer) {}
    ~FrameUnderlay();
    FrameUnderlay(const FrameUnderlay&) = delete;
    FrameUnderlay& operator=(const FrameUnderlay&) = delete;

    // How many of the frame's first commands it holds; none: 0.
    size_t Held() const { return held; }
    // A frame that drew areas again, whose first `same` commands are those of the frame before.
    // When some it held changed, it holds nothing, and no longer takes in those from the first
    // that changed on (the pieces of a board in play) until it is dropped.
    void Note(size_t same);
    // How many first commands it should hold now: those that stayed the same through the last
    // frames that changed, when they are more than it holds; 0 for none.
    size_t Due() const;
    // Makes the renderer draw into it, as large as the window's `width`×`height`; false when it
    // cannot (it is not tried again). The caller draws the commands from Held() to the count
    // Due() gave over what it holds, then calls Made with that count.
    bool Begin(int width, int height);
    void Made(size_t count);
    // Copies its `area` to where the renderer draws.
    void CopyTo(PixelRect area) const;
    // What it holds is no longer what the frame draws (a frame drawn whole, pictures let go):
    // it starts afresh.
    void Drop();

    // The changing frames whose steady first commands are kept when they are more than it holds.
    static constexpr int steadyFrames = 12;

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    bool unable = false;
    size_t held = 0;
    // The most first commands it takes in: fewer once some it held changed.
    size_t most = SIZE_MAX;
    // The changing frames of this run, and the fewest first commands they kept the same.
    int streak = 0;
    size_t steady = 0;
};

}  // namespace sugarloop
