/*
 * Prepares panels in two steps: Attach adds the controllers, then Dress runs a builder for each
 * named panel and hands it that controller. Attach must come first, because Dress skips a panel
 * that has none. After building, Dress fits the parts into their frames and registers the close
 * buttons.
 */
#include "ui/PanelControllers.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "ui/AnimationManager.h"
#include "ui/PanelLayout.h"
#include "ui/StackedPanel.h"

namespace sugarloop {

void PanelControllers::Attach(World& world) {
    std::vector<GameObject*> panels;
    if (GameObject* global = world.Find("CanvasGlobal")) panels = global->Children();
    if (GameObject* canvas = world.Find("Canvas")) {
        // This banner sits under "Canvas", not the global canvas, so it is looked up separately.
        for (const char* banner : {"PrePlay"}) {
            if (GameObject* object = canvas->Find(banner)) panels.push_back(object);
        }
    }
    for (GameObject* panel : panels) {
        // The named objects get no controller here. The component check lets Attach run again
        // without adding a second one.
        if (panel->name == "BlankLoading" || panel->name == "AdCard" || panel->name == "Notice" ||
            panel->GetComponent<AnimationManager>()) {
            continue;
        }
        panel->AddComponent<AnimationManager>();
    }
}

void PanelControllers::Dress(World& world, std::initializer_list<std::pair<std::string_view, Builder>> builders) {
    GameObject* canvas = world.Find("CanvasGlobal");
    if (!canvas) return;
    for (const auto& [name, build] : builders) {
        GameObject* panel = canvas->Find(name);
        auto* controller = panel ? panel->GetComponent<AnimationManager>() : nullptr;
        if (!controller) continue;
        build(world, *panel, *controller);
        // Runs after the builder, since it can only move and shrink parts that already exist.
        PanelLayout::KeepInside(*panel);
        // A panel may be opened over: it then leaves the closing and the dimming to the top one.
        auto& stacked = panel->AddComponent<StackedPanel>();
        // A close button may hang on the panel or on its image; whichever of the two exist are
        // registered.
        for (const char* path : {"Close", "Image/Close"}) {
            if (GameObject* close = panel->Find(path)) stacked.closeButtons.emplace_back(close);
        }
    }
}

}  // namespace sugarloop
