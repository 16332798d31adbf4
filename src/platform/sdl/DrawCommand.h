#pragma once

#include <cstdint>

#include "platform/Rect.h"
#include "platform/sdl/PixelRect.h"

struct SDL_Texture;

namespace sugarloop {

// One drawing operation of a frame, with everything that decides its pixels, so that two frames
// can be compared operation by operation.
struct DrawCommand {
    enum class Kind : uint8_t {
        // A rectangle of the colour.
        Fill,
        // The texture, already at the target's size, tinted by the colour.
        Copy,
        // The texture stretched over `area`, turned by `angle` degrees clockwise and flipped.
        Turned,
        // The share `fill` of the texture over `area`, clockwise from twelve o'clock.
        Radial,
    };

    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    // Where a Fill or Copy lands.
    PixelRect target;
    // Turned and Radial commands land on fractions of pixels.
    Rect area;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float angle = 0;
    // SDL_RendererFlip bits.
    int flip = 0;
    float fill = 1;

    // The pixels this command can change.
    PixelRect Bounds() const;
    // Covers the whole `area` with opaque pixels: nothing under it shows there.
    bool Hides(PixelRect area) const;
    bool operator==(const DrawCommand&) const = default;
};

}  // namespace sugarloop
