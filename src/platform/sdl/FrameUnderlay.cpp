#include "platform/sdl/FrameUnderlay.h"

#include <algorithm>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

FrameUnderlay::~FrameUnderlay() {
    if (texture) SDL_DestroyTexture(texture);
}

void FrameUnderlay::Note(size_t same) {
    if (same < held) {
        // Taken in again, they would soon change again, each time costing the whole of it anew.
        held = 0;
        streak = 0;
        most = same;
    }
    // Counted over runs of frames, so a change long ago does not hold back what is steady now.
    if (streak == steadyFrames) streak = 0;
    steady = streak == 0 ? same : std::min(steady, same);
    ++streak;
}

size_t FrameUnderlay::Due() const {
    // One command alone is the opaque picture under everything: a copy of it is what it gives.
    const size_t due = std::min(steady, most);
    return !unable && streak >= steadyFrames && due > held && due > 1 ? due : 0;
}

bool FrameUnderlay::Begin(int width, int height) {
    int w = 0, h = 0;
    if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
        held = 0;
    }
    if (!texture) {
        // Blends into a texture of the window's format give the pixels they give on the window.
        const SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer));
        texture = window ? SDL_CreateTexture(renderer, window->format->format, SDL_TEXTUREACCESS_TARGET, width, height) : nullptr;
        if (!texture) {
            spdlog::info("no texture to keep the frame's steady pictures in ({}); areas are drawn from the bottom", SDL_GetError());
            unable = true;
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        unable = true;
        return false;
    }
    return true;
}

void FrameUnderlay::Made(size_t count) {
    SDL_SetRenderTarget(renderer, nullptr);
    held = count;
    streak = 0;
}

void FrameUnderlay::CopyTo(PixelRect area) const {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer, texture, &rect, &rect);
}

void FrameUnderlay::Drop() {
    held = 0;
    streak = 0;
    most = SIZE_MAX;
}

}  // namespace sugarloop
