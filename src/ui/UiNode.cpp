#include "ui/UiNode.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace sugarloop {

GameObject& UiNode::Make(World& world, std::string name, GameObject& parent, Vector3 anchor, float width, float height,
                         Vector3 offset) {
    GameObject& object = world.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>(anchor, width, height);
    object.localPosition = offset;
    return object;
}

GameObject& UiNode::Fill(World& world, std::string name, GameObject& parent, float margin) {
    GameObject& object = world.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>().Stretch(margin);
    return object;
}

Image& UiNode::Picture(GameObject& object, std::string sprite) { return object.AddComponent<Image>(std::move(sprite)); }

Text& UiNode::Label(GameObject& object, std::string text, int fontSize) {
    Text& label = object.AddComponent<Text>(std::move(text), fontSize);
    label.outlineColor = outline;
    label.outlineWidth = fontSize >= 40 ? 3 : 2;
    return label;
}

void UiNode::Shade(GameObject& panel) {
    if (!panel.GetComponent<RectTransform>()) panel.AddComponent<RectTransform>().Stretch();
    Image& shade = panel.AddComponent<Image>();
    shade.color = {0.05f, 0.02f, 0.1f, 0.72f};
    shade.raycastTarget = true;
}

}  // namespace sugarloop
