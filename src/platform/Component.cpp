/*
 * Passes coroutine requests to the world's scheduler, keyed by component and name, and reports
 * when an idle component has work again.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

void Component::SetUpdateIdle(bool value) {
    updateIdle = value;
    // Going idle needs no call, as the Update list drops the component when a pass reaches it.
    // Before attachment home is null.
    if (!value && home) home->UpdateWoke(*this);
}

void Component::StartCoroutine(Routine routine) { StartCoroutine(std::string(), std::move(routine)); }

void Component::StartCoroutine(std::string name, Routine routine) {
    // An inactive object runs no routines, as it could not stop them later.
    if (!owner->activeInHierarchy() || owner->IsDestroyed()) return;
    world().routines.Start(this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) { world().routines.Stop(this, name); }

void Component::StopAllCoroutines() { world().routines.StopAll(this); }

bool Component::IsCoroutineRunning(std::string_view name) const { return world().routines.IsRunning(this, name); }

}  // namespace sugarloop
