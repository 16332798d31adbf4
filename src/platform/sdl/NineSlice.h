#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/sdl/PixelRect.h"

namespace sugarloop {

// How frame art (cards, bars, buttons) covers a box of another shape than its own: the corners
// keep their size, the edges stretch along their length only and the middle fills the rest, so
// rounded corners and border strokes look the same on every card. The art declares the border it
// may be cut at on its root element, `data-slice="TOP RIGHT BOTTOM LEFT"` (or one number for all
// four) in its viewBox units; its width and height say how large it stands on the canvas, which
// is the size its corners keep.
class NineSlice {
public:
    // The slicing an SVG declares; none when it declares none.
    static std::optional<NineSlice> Read(std::string_view svg);

    // A box of this shape shows the art as it is, scaled as a whole.
    bool Fits(int width, int height) const;
    // The size (width, height) of the raster of the whole art whose corners are drawn one to one
    // in a `width`×`height` box, at `pixelsPerUnit` window pixels per canvas unit. Corners that
    // would meet are made smaller together, so they stay round.
    std::pair<int, int> RasterSize(int width, int height, float pixelsPerUnit) const;
    // The nine parts, each a rectangle of a raster of the whole art and where it goes in the box;
    // parts with no area are left out (their rectangles are empty).
    using Part = std::pair<PixelRect, PixelRect>;
    std::array<Part, 9> Parts(int rasterWidth, int rasterHeight, int width, int height, float pixelsPerUnit) const;

private:
    NineSlice(float width, float height, float viewWidth, float viewHeight, std::array<float, 4> border)
        : width(width), height(height), viewWidth(viewWidth), viewHeight(viewHeight), border(border) {}
    // The corners' scale on the canvas, the art's own or less where they would meet.
    float CornerScale(int width, int height, float pixelsPerUnit) const;

    float width, height;
    float viewWidth, viewHeight;
    // Top, right, bottom, left, in viewBox units.
    std::array<float, 4> border;
};

}  // namespace sugarloop
