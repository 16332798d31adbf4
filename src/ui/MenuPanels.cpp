#include "ui/MenuPanels.h"

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/AnimationManager.h"
#include "ui/MenuPlayInfo.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr Vector3 centre{0.5f, 0.5f};

GameObject* GlobalPanel(World& world, const char* name) {
    GameObject* canvas = world.Find("CanvasGlobal");
    return canvas ? canvas->Find(name) : nullptr;
}

Text& Caption(World& world, const char* name, GameObject& parent, Vector3 offset, float width, const std::string& text, int size) {
    GameObject& node = UiNode::Make(world, name, parent, centre, width, size * 1.6f, offset);
    Text& label = UiNode::Label(node, text, size);
    label.wrap = true;
    return label;
}

void ActionButton(World& world, const char* name, GameObject& parent, Vector3 offset, const char* sprite, const char* label,
                  std::function<void()> action) {
    GameObject& button = UiNode::Make(world, name, parent, centre, 300, 110, offset);
    UiNode::Picture(button, sprite);
    UiNode::Label(UiNode::Make(world, "Label", button, centre, 280, 90), label, 44);
    button.AddComponent<Button>(std::move(action));
}

// A shaded panel with its card; the card is the panel's child "Image".
GameObject& Card(World& world, GameObject& panel, float height) {
    UiNode::Shade(panel);
    GameObject& card = UiNode::Make(world, "Image", panel, centre, 620, height);
    UiNode::Picture(card, "panel");
    return card;
}

void BuildMenuPlay(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = Card(world, panel, 640);
    auto& info = panel.AddComponent<MenuPlayInfo>();
    info.title = &Caption(world, "Title", card, {0, -230, 0}, 520, "Level", 60);
    for (int k = 1; k <= 3; ++k) {
        const Vector3 at{170.0f * static_cast<float>(k - 2), k == 2 ? -120.0f : -100.0f, 0};
        UiNode::Picture(UiNode::Make(world, "Slot" + std::to_string(k), card, centre, 120, 120, at), "star_empty");
        GameObject& star = UiNode::Make(world, "Star" + std::to_string(k), card, centre, 120, 120, at);
        UiNode::Picture(star, "star");
        star.SetActive(false);
    }
    info.goal = &Caption(world, "Goal", card, {0, 20, 0}, 520, "", 36);
    ActionButton(world, "Play", card, {0, 200, 0}, "button_green", "Play", [&controller] { controller.Play(); });
    GameObject& close = UiNode::Make(world, "Close", card, {1, 0}, 80, 80, {-20, 20, 0});
    UiNode::Picture(close, "button_close");
    close.AddComponent<Button>([&controller] { controller.CloseMenu(); });
}

void BuildMenuPause(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = Card(world, panel, 480);
    Caption(world, "Title", card, {0, -150, 0}, 520, "Paused", 60);
    ActionButton(world, "Resume", card, {0, -10, 0}, "button_green", "Resume", [&controller] { controller.Play(); });
    ActionButton(world, "Map", card, {0, 130, 0}, "button_orange", "Give up", [&controller] { controller.BackToMap(); });
}

void BuildMainMenu(World& world, GameObject& panel, AnimationManager& controller) {
    UiNode::Shade(panel);
    Caption(world, "Title", panel, {0, -260, 0}, 640, "Sugarloop", 110);
    Caption(world, "Tagline", panel, {0, -140, 0}, 600, "Swap, match and cascade!", 40);
    ActionButton(world, "Play", panel, {0, 80, 0}, "button_green", "Play", [&controller] { controller.GoToMap(); });
}

void BuildMenuFailed(World& world, GameObject& panel, AnimationManager& controller) {
    GameObject& card = Card(world, panel, 460);
    Caption(world, "Title", card, {0, -140, 0}, 520, "Level failed", 60);
    Caption(world, "Hint", card, {0, -30, 0}, 520, "Try again: every board is new.", 34);
    ActionButton(world, "Map", card, {0, 120, 0}, "button_blue", "Map", [&controller] { controller.CloseMenu(); });
}
}  // namespace

void MenuPanels::Build(World& world) {
    const auto with = [&world](const char* name, auto build) {
        GameObject* panel = GlobalPanel(world, name);
        AnimationManager* controller = panel ? panel->GetComponent<AnimationManager>() : nullptr;
        if (controller) build(world, *panel, *controller);
    };
    with("MainMenu", BuildMainMenu);
    with("MenuPlay", BuildMenuPlay);
    with("MenuPause", BuildMenuPause);
    with("MenuFailed", BuildMenuFailed);
    // The win panel shows its stars and score; its button leads back to the map.
    with("MenuComplete", [](World& w, GameObject& panel, AnimationManager& controller) {
        GameObject* card = panel.Find("Image");
        if (card && !card->Find("Continue")) {
            ActionButton(w, "Continue", *card, {0, 330, 0}, "button_green", "Continue", [&controller] { controller.CloseMenu(); });
        }
    });
}

}  // namespace sugarloop
