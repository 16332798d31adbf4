#include "platform/sdl/DrawCommand.h"

#include <cmath>

#include <SDL.h>

namespace sugarloop {

PixelRect DrawCommand::Bounds() const {
    if (kind == Kind::Fill || kind == Kind::Copy) return target;
    // A turned picture stays within the circle through its corners; a pixel more on each side
    // for the rasteriser's rounding.
    const float half = kind == Kind::Turned ? std::hypot(area.width, area.height) / 2 : 0;
    const float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    const float rx = kind == Kind::Turned ? half : std::abs(area.width) / 2;
    const float ry = kind == Kind::Turned ? half : std::abs(area.height) / 2;
    const int left = static_cast<int>(std::floor(cx - rx)) - 1, top = static_cast<int>(std::floor(cy - ry)) - 1;
    return {left, top, static_cast<int>(std::ceil(cx + rx)) + 1 - left, static_cast<int>(std::ceil(cy + ry)) + 1 - top};
}

bool DrawCommand::Hides(PixelRect area) const {
    if (Bounds().Intersection(area) != area) return false;
    if (kind == Kind::Fill) return a == 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return kind == Kind::Copy && texture && SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

}  // namespace sugarloop
