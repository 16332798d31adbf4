#include "platform/UICanvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace sugarloop {

namespace {
void CollectActive(GameObject& object, std::vector<GameObject*>& out) {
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

Vector3 UICanvas::ScreenToCanvas(const World& world, Vector3 screen) {
    return {screen.x * RectTransform::ReferenceWidth / static_cast<float>(world.screenWidth),
            screen.y * RectTransform::ReferenceHeight / static_cast<float>(world.screenHeight), 0};
}

Vector3 UICanvas::CanvasToScreen(const World& world, Vector3 canvas) {
    return {canvas.x * static_cast<float>(world.screenWidth) / RectTransform::ReferenceWidth,
            canvas.y * static_cast<float>(world.screenHeight) / RectTransform::ReferenceHeight, 0};
}

}  // namespace sugarloop
