#pragma once

#include <optional>
#include <string_view>

#include "scene/HeadlessBoard.h"

namespace sugarloop::tools {

// How the tools write a drag's direction, in the order of SwipeDirection.
inline constexpr std::string_view swipeNames[] = {"left", "right", "up", "down"};

inline std::string_view SwipeName(SwipeDirection direction) { return swipeNames[static_cast<int>(direction)]; }

inline std::optional<SwipeDirection> SwipeFromName(std::string_view name) {
    for (int i = 0; i < 4; ++i) {
        if (name == swipeNames[i]) return static_cast<SwipeDirection>(i);
    }
    return std::nullopt;
}

}  // namespace sugarloop::tools
