/*
 * Looks the canvas up by name on each call, then searches for the panel from there.
 */
#include "level/GlobalPanel.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

GameObject* GlobalPanel(World& world, std::string_view name) {
    GameObject* canvas = world.Find("CanvasGlobal");
    return canvas ? canvas->Find(name) : nullptr;
}

}  // namespace sugarloop
