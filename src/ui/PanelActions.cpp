#include "ui/PanelActions.h"

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "services/AnalyticsInfo.h"
#include "ui/LevelsMap.h"
#include "ui/MusicBase.h"
#include "ui/SoundBase.h"

namespace sugarloop {

GameObject* PanelActions::Global(World& world, std::string_view name) {
    GameObject* canvas = world.Find("CanvasGlobal");
    return canvas ? canvas->Find(name) : nullptr;
}

bool PanelActions::Show(World& world, std::string_view name, bool shown) {
    GameObject* panel = Global(world, name);
    if (!panel) {
        spdlog::warn("no panel CanvasGlobal/{}", name);
        return false;
    }
    panel->SetActive(shown);
    return true;
}

bool PanelActions::AnyGlobalOpen(World& world) {
    const GameObject* canvas = world.Find("CanvasGlobal");
    if (!canvas) return false;
    for (const GameObject* child : canvas->Children()) {
        if (child->activeSelf()) return true;
    }
    return false;
}

void PanelActions::Click() {
    if (SoundBase::Instance && !SoundBase::Instance->click.empty()) SoundBase::Instance->PlayOneShot(SoundBase::Instance->click.front());
}

void PanelActions::Swish(size_t which) {
    if (SoundBase::Instance && SoundBase::Instance->swish.size() > which) SoundBase::Instance->PlayOneShot(SoundBase::Instance->swish[which]);
}

void PanelActions::Screen(std::string_view name) {
    if (AnalyticsInfo::instance) AnalyticsInfo::instance->changeScreen(name);
}

void PanelActions::MapScrolling(bool on) { LevelsMap::scrollingEnabled = on; }

void PanelActions::MapMusic() {
    if (MusicBase::Instance) MusicBase::Instance->Play(0);
}

}  // namespace sugarloop
