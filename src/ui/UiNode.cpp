/*
 * Builds UI objects from a few primitives: Make and Fill create a placed child, Picture and Label
 * put an image or text on it, and the caption, button and card builders combine them. Order
 * matters on a card: Label reads the frame's picture to choose its colours, so the card needs its
 * picture before any label is added.
 */
#include "ui/UiNode.h"

#include <charconv>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/PanelLayout.h"

namespace sugarloop {

GameObject& UiNode::Make(World& world, std::string name, GameObject& parent, Vector3 anchor, float width, float height,
                         Vector3 offset) {
    GameObject& object = world.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>(anchor, width, height);
    object.SetLocalPosition(offset);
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
    // Size 44, as on a text button, gets an outline of 3 and size 30 one of 2; on a cream card
    // both end up with 2.
    label.outlineWidth = fontSize >= 40 ? 3 : 2;
    // On a cream card, dark ink reads better than white: the type rule of every panel.
    const GameObject* frame = PanelLayout::FrameOf(object);
    const auto* card = frame ? frame->GetComponent<Image>() : nullptr;
    if (card && card->sprite == "panel") {
        label.color = ink;
        label.outlineColor = {1, 1, 1, 1};
        label.outlineWidth = 2;
    }
    return label;
}

void UiNode::Shade(GameObject& panel) {
    // An object that already has a layout keeps it; only a bare one is stretched over its parent.
    if (!panel.GetComponent<RectTransform>()) panel.AddComponent<RectTransform>().Stretch();
    Image& shade = panel.AddComponent<Image>();
    shade.color = {0.05f, 0.02f, 0.1f, 0.72f};
    shade.raycastTarget = true;
}

namespace {
constexpr Vector3 centre{0.5f, 0.5f};
}  // namespace

Text& UiNode::Caption(World& world, std::string name, GameObject& parent, Vector3 offset, float width, std::string text,
                      int fontSize, int lines) {
    // Each line takes 1.3 times the font size, with 0.3 to spare: size 30 on two lines gives 30 ×
    // 2.9 = 87.
    const float height = static_cast<float>(fontSize) * (0.3f + 1.3f * static_cast<float>(lines));
    GameObject& node = Make(world, std::move(name), parent, centre, width, height, offset);
    Text& label = Label(node, std::move(text), fontSize);
    label.wrap = true;
    return label;
}

GameObject& UiNode::TextButton(World& world, std::string name, GameObject& parent, Vector3 offset, std::string sprite,
                               std::string label, std::function<void()> action, float width) {
    GameObject& button = Make(world, std::move(name), parent, centre, width, 110, offset);
    Picture(button, std::move(sprite));
    Label(Make(world, "Label", button, centre, width - 20, 90), std::move(label), 44);
    button.AddComponent<Button>(std::move(action));
    return button;
}

GameObject& UiNode::IconButton(World& world, std::string name, GameObject& parent, Vector3 offset, float size,
                               std::string sprite, std::function<void()> action) {
    GameObject& button = Make(world, std::move(name), parent, centre, size, size, offset);
    Picture(button, std::move(sprite));
    button.AddComponent<Button>(std::move(action));
    return button;
}

GameObject& UiNode::Card(World& world, GameObject& panel, float height) {
    Shade(panel);
    // 620 of the canvas's 720 leaves 50 pixels on either side.
    GameObject& card = Make(world, "Image", panel, centre, 620, height);
    Picture(card, "panel");
    return card;
}

int UiNode::NumberIn(const GameObject& parent, std::string_view path) {
    const GameObject* child = parent.Find(path);
    const auto* label = child ? child->GetComponent<Text>() : nullptr;
    if (!label) return 0;
    std::string_view text = label->text;
    if (text.starts_with('x')) text.remove_prefix(1);
    int value = 0;
    // Reading stops at the first character that is no digit, so "12/30" gives 12. Text with no
    // leading number, or one too large for an int, leaves value at its 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

GameObject& UiNode::CloseButton(World& world, GameObject& card, std::function<void()> action) {
    // The anchor {1, 0} is the top right corner, with y growing downwards. The centre lies 20
    // pixels inside both edges, so the 80 pixel button sticks out 20 beyond them.
    GameObject& close = Make(world, "Close", card, {1, 0}, 80, 80, {-20, 20, 0});
    Picture(close, "button_close");
    close.AddComponent<Button>(std::move(action));
    return close;
}

}  // namespace sugarloop
