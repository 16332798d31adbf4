#pragma once

#include <string_view>

namespace sugarloop {

class LevelManager;
class World;

// The global panel "Message": a title, a text and a button to close it, over the map or the
// board. What the player must learn goes here when no system message box can show it, and when
// something they chose cannot be done.
class MessagePanel {
public:
    static constexpr std::string_view name = "Message";

    // Writes the title and text and opens the panel, holding the map still; false when the scene
    // has no such panel.
    static bool Show(World& world, std::string_view title, std::string_view text);
    // The level just read cannot be played: says which and why.
    static void LevelRefused(World& world, const LevelManager& level);
};

}  // namespace sugarloop
