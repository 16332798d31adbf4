#pragma once

#include <string_view>

namespace sugarloop {

class GameObject;
class World;

// What the panel controllers and panel buttons share: showing a global panel by name, the
// button and panel sounds, screen reports and the map's scrolling switch.
class PanelActions {
public:
    // The child `name` of "CanvasGlobal", shown or hidden; false when there is none.
    static bool Show(World& world, std::string_view name, bool shown = true);
    static GameObject* Global(World& world, std::string_view name);
    static bool AnyGlobalOpen(World& world);

    static void Click();
    // Swish 0 opens a panel, swish 1 closes one.
    static void Swish(size_t which);
    static void Screen(std::string_view name);
    static void MapScrolling(bool on);
    // The map music from its start.
    static void MapMusic();
    // A short message over the screen that hides itself: the answer to a button that can do
    // nothing now (lives already full, an address that would not open).
    static void Notice(World& world, std::string_view text);
    // Builds the notice's object under "CanvasGlobal", hidden.
    static void BuildNotice(World& world);
};

}  // namespace sugarloop
