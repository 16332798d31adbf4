#pragma once

#include <string>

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

    static constexpr Color outline{0.580f, 0.239f, 0.373f, 1};
    static constexpr Color ink{0.33f, 0.16f, 0.30f, 1};
};

}  // namespace sugarloop
