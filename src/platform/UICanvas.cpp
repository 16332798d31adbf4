/*
 * Decides which objects are UI and in what order they draw, and converts points between screen and
 * canvas. Both rest on `RootNames` and on a canvas of fixed height whose width follows the
 * window's shape.
 */
#include "platform/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
void CollectActive(GameObject& object, std::vector<GameObject*>& out) {
    // An inactive or destroyed object hides its whole subtree, even children that are active
    // themselves.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    out.push_back(&object);
    for (GameObject* child : object.Children()) CollectActive(*child, out);
}

bool IsRootName(std::string_view name) {
    return std::find(UICanvas::RootNames.begin(), UICanvas::RootNames.end(), name) != UICanvas::RootNames.end();
}
}  // namespace

std::vector<GameObject*> UICanvas::DrawOrder(const World& world) {
    std::vector<GameObject*> out;
    // Looping over the names outside and the objects inside makes the root order win over the
    // order in the world.
    for (std::string_view root : RootNames) {
        for (GameObject* object : world.Objects()) {
            if (!object->Parent() && object->name == root) CollectActive(*object, out);
        }
    }
    return out;
}

bool UICanvas::IsUI(const GameObject& object) {
    const GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return IsRootName(root->name);
}

float UICanvas::Width(const World& world) {
    const float wide = RectTransform::ReferenceHeight * static_cast<float>(world.screenWidth) / static_cast<float>(std::max(world.screenHeight, 1));
    return std::max(RectTransform::ReferenceWidth, wide);
}

// The same rule as Width, rounded: 1920x1080 gives 1280 * 1920 / 1080 = 2275.6, so 2276; 1080x2400
// gives 576, raised to 720.
int UICanvas::WidthFor(int windowWidth, int windowHeight) {
    const float wide = RectTransform::ReferenceHeight * static_cast<float>(windowWidth) / static_cast<float>(std::max(windowHeight, 1));
    return static_cast<int>(std::lround(std::max(RectTransform::ReferenceWidth, wide)));
}

Vector3 UICanvas::ScreenToCanvas(const World& world, Vector3 screen) {
    return {screen.x * Width(world) / static_cast<float>(world.screenWidth),
            screen.y * RectTransform::ReferenceHeight / static_cast<float>(world.screenHeight), 0};
}

// The inverse of ScreenToCanvas for x and y; both set z to 0.
Vector3 UICanvas::CanvasToScreen(const World& world, Vector3 canvas) {
    return {canvas.x * static_cast<float>(world.screenWidth) / Width(world),
            canvas.y * static_cast<float>(world.screenHeight) / RectTransform::ReferenceHeight, 0};
}

}  // namespace sugarloop
