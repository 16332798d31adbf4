/*
 * Finds the overlap and the bounding box of two rectangles from their edges; right and bottom lie
 * one past the last pixel.
 */
#include "platform/sdl/PixelRect.h"

#include <algorithm>

namespace sugarloop {

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    if (!Overlaps(o)) return {};
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    return {left, top, std::min(Right(), o.Right()) - left, std::min(Bottom(), o.Bottom()) - top};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle may still have a position, which must not stretch the result.
    if (o.Empty()) return *this;
    if (Empty()) return o;
    const int left = std::min(x, o.x), top = std::min(y, o.y);
    return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
}

}  // namespace sugarloop
