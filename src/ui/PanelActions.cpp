/*
 * Static helpers that reach panels through the global canvas, and sound, music and analytics
 * through their shared instances. Each instance is checked before use, so a scene without one
 * skips that effect. The notice is built once by BuildNotice, hidden, and Notice then rewrites its
 * text and shows it again.
 */
#include "ui/PanelActions.h"

#include <string>

#include <spdlog/spdlog.h>

#include "level/GlobalPanel.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "services/AnalyticsInfo.h"
#include "platform/Text.h"
#include "ui/Flourish.h"
#include "ui/LevelsMap.h"
#include "ui/MusicBase.h"
#include "ui/SoundBase.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
constexpr std::string_view noticeName = "Notice";
}  // namespace

GameObject* PanelActions::Global(World& world, std::string_view name) { return GlobalPanel(world, name); }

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
        // The notice is passed over because it is only a brief message: while it alone is up, no
        // panel counts as open.
        if (child->activeSelf() && child->name != noticeName) return true;
    }
    return false;
}

void PanelActions::Click() {
    if (SoundBase::Instance && !SoundBase::Instance->click.empty()) SoundBase::Instance->PlayOneShot(SoundBase::Instance->click.front());
}

void PanelActions::Swish(size_t which) {
    // The size check covers a sound list shorter than expected: with one swish loaded, index 1
    // plays nothing.
    if (SoundBase::Instance && SoundBase::Instance->swish.size() > which) SoundBase::Instance->PlayOneShot(SoundBase::Instance->swish[which]);
}

void PanelActions::Screen(std::string_view name) {
    if (AnalyticsInfo::instance) AnalyticsInfo::instance->changeScreen(name);
}

void PanelActions::MapScrolling(bool on) { LevelsMap::scrollingEnabled = on; }

void PanelActions::BuildNotice(World& world) {
    GameObject* canvas = world.Find("CanvasGlobal");
    // A notice that already exists is kept, so a second call adds no duplicate.
    if (!canvas || canvas->Find(noticeName)) return;
    GameObject& notice = UiNode::Make(world, std::string(noticeName), *canvas, {0.5f, 1}, 600, 120, {0, -200, 0});
    UiNode::Picture(notice, "notice");
    UiNode::Label(UiNode::Fill(world, "Text", notice, 24), "", 36).color = UiNode::ink;
    notice.AddComponent<Flourish>().showSeconds = 1.8f;
    // Hidden only once its picture, label and Flourish are in place; Notice switches it on when
    // there is something to say.
    notice.SetActive(false);
}

void PanelActions::Notice(World& world, std::string_view text) {
    GameObject* notice = Global(world, noticeName);
    GameObject* line = notice ? notice->Find("Text") : nullptr;
    auto* label = line ? line->GetComponent<Text>() : nullptr;
    // If BuildNotice has not run for this scene, the text is dropped without a log line.
    if (!label) return;
    label->text = text;
    // Shown again from the start when it is already up.
    notice->SetActive(false);
    notice->SetActive(true);
}

void PanelActions::MapMusic() {
    if (MusicBase::Instance) MusicBase::Instance->Play(0);
}

}  // namespace sugarloop
