#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/PixelRect.h"

namespace sugarloop {

// Where two frames, given as their drawing commands in order, can differ. A pixel keeps its
// colour when the same commands cover it in the same order, so only the areas of commands that
// appeared, went away or changed their place in the order need drawing again.
class FrameDiff {
public:
    // Rectangles that cover every pixel that may differ; none when the frames draw the same.
    static std::vector<PixelRect> Changes(std::span<const DrawCommand> before, std::span<const DrawCommand> after);
    // Overlapping rectangles become their union where that is no larger than the two apart, and
    // all become one when more than `most` are left, so few pixels are drawn twice and a frame
    // that changed everywhere takes one pass.
    static std::vector<PixelRect> Merge(std::vector<PixelRect> rects, size_t most);
};

}  // namespace sugarloop
