#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/SpriteRenderer.h"
#include "platform/Vector3.h"

namespace sugarloop {

class GameObject;
class Image;
class Text;
class World;

// Small builders for laid-out UI objects on the 720×1280 canvas, shared by the HUD and the
// level panels.
class UiNode {
public:
    // A width × height object whose centre stands `offset` pixels from `anchor` of the parent.
    static GameObject& Make(World& world, std::string name, GameObject& parent, Vector3 anchor, float width, float height,
                            Vector3 offset = {});
    // An object covering the parent, inset by `margin`.
    static GameObject& Fill(World& world, std::string name, GameObject& parent, float margin = 0);
    static Image& Picture(GameObject& object, std::string sprite);
    // Outlined, centred text as the HUD draws it.
    static Text& Label(GameObject& object, std::string text, int fontSize);
    // Turns an existing bare object into a full-screen shaded panel that catches presses.
    static void Shade(GameObject& panel);

    // Panel building blocks, placed by their centre's offset from the parent's centre.
    // Wrapped, centred text in a box `lines` lines high.
    static Text& Caption(World& world, std::string name, GameObject& parent, Vector3 offset, float width, std::string text,
                         int fontSize, int lines = 1);
    // A 110 high button with a label; two side by side on a card are narrower.
    static GameObject& TextButton(World& world, std::string name, GameObject& parent, Vector3 offset, std::string sprite,
                                  std::string label, std::function<void()> action, float width = 300);
    // A square button showing one picture.
    static GameObject& IconButton(World& world, std::string name, GameObject& parent, Vector3 offset, float size,
                                  std::string sprite, std::function<void()> action);
    // Shades the panel and puts its card, the child "Image", in the middle.
    static GameObject& Card(World& world, GameObject& panel, float height);
    // The round close button in the card's top right corner.
    static GameObject& CloseButton(World& world, GameObject& card, std::function<void()> action);

    // The number a child's label shows ("12", "x5"); 0 when there is none.
    static int NumberIn(const GameObject& parent, std::string_view path);

    static constexpr Color outline{0.580f, 0.239f, 0.373f, 1};
    static constexpr Color ink{0.33f, 0.16f, 0.30f, 1};
};

}  // namespace sugarloop
