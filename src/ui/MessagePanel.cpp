/*
 * Fills the labels of the global message panel, then opens it and stops the map from scrolling
 * under it. When the scene has no such panel, the message goes to the error log and the caller
 * learns of it from the result.
 */
#include "ui/MessagePanel.h"

#include <string>

#include <spdlog/spdlog.h>

#include "level/LevelFault.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "ui/PanelActions.h"

namespace sugarloop {

namespace {
// A missing label is passed over, so the panel still opens with whichever labels it has.
void Write(GameObject& panel, std::string_view path, std::string_view text) {
    if (GameObject* label = panel.Find(path)) {
        if (auto* shown = label->GetComponent<Text>()) shown->text = std::string(text);
    }
}
}  // namespace

bool MessagePanel::Show(World& world, std::string_view title, std::string_view text) {
    GameObject* panel = PanelActions::Global(world, name);
    if (!panel) {
        spdlog::error("{}: {} (no message panel to show it on)", title, text);
        return false;
    }
    Write(*panel, "Image/Title", title);
    Write(*panel, "Image/Text", text);
    panel->SetActive(true);
    PanelActions::MapScrolling(false);
    return true;
}

void MessagePanel::LevelRefused(World& world, const LevelManager& level) {
    // Describes the fault recorded in the level's last read, so call this before another level is
    // read.
    const std::string why = LevelFault{level.lastRead.stoppedAtLine, level.lastRead.fault}.Describe();
    Show(world, "Level " + std::to_string(level.currentLevel), "This level cannot be played (" + why + ").");
}

}  // namespace sugarloop
