#include "ui/StackedPanel.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace sugarloop {

namespace {
// Shown over the panels without being one of them.
bool CountsAsPanel(const GameObject& object) { return object.name != "Notice"; }
}  // namespace

bool StackedPanel::Covered() const {
    const GameObject* parent = gameObject().Parent();
    if (!parent) return false;
    bool above = false;
    // The global panels are drawn in order: those after this one lie over it.
    for (const GameObject* sibling : parent->Children()) {
        if (sibling == &gameObject()) {
            above = true;
        } else if (above && sibling->activeSelf() && CountsAsPanel(*sibling)) {
            return true;
        }
    }
    return false;
}

void StackedPanel::Update() {
    const bool covered = Covered();
    if (covered != shownCovered) Cover(covered);
}

void StackedPanel::OnDisable() {
    if (shownCovered) Cover(false);
}

void StackedPanel::Cover(bool covered) {
    shownCovered = covered;
    for (auto& handle : closeButtons) {
        if (GameObject* close = handle.Get()) close->SetActive(!covered);
    }
    if (auto* shade = gameObject().GetComponent<Image>(); shade && shade->sprite.empty()) shade->enabled = !covered;
}

}  // namespace sugarloop
