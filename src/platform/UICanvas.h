#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

namespace sugarloop {

class GameObject;
class World;

// The UI roots. Objects under "Canvas", "CanvasScore" and "CanvasGlobal" are UI, laid out on the
// reference canvas by their RectTransforms; each lies on top of the one before (the floating
// scores over the level's HUD, the global panels over both).
class UICanvas {
public:
    static constexpr std::array<std::string_view, 3> RootNames{"Canvas", "CanvasScore", "CanvasGlobal"};

    // Active UI objects in drawing order: roots in the order above, each subtree parent first.
    static std::vector<GameObject*> DrawOrder(const World& world);
    static bool IsUI(const GameObject& object);
    // The canvas is 1280 high; a screen wider than the portrait reference gets a canvas as much
    // wider, so landscape windows lay out across their whole width. Taller screens keep 720.
    static float Width(const World& world);
    // The canvas width, in whole pixels, for a window of that size.
    static int WidthFor(int windowWidth, int windowHeight);
    // A screen point of the world (Input's coordinates) on the reference canvas.
    static Vector3 ScreenToCanvas(const World& world, Vector3 screen);
    static Vector3 CanvasToScreen(const World& world, Vector3 canvas);
};

}  // namespace sugarloop
