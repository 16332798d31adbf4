/*
 * Maintains a tree of objects whose world placement is computed on demand and cached. A setter
 * stores a local value and marks the object and its descendants stale; the next read rebuilds from
 * the nearest fresh ancestor. Changes of activity or parent are reported to the world, and
 * components that wake go back on its lists for Start and the frame hooks. Attach links a
 * component to its object and world before any hook can run on it.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "platform/Collider2D.h"
#include "platform/World.h"

namespace sugarloop {

GameObject::GameObject(World& world, ObjectId id, std::string name) : name(std::move(name)), owner(&world), id(id) {}

GameObject::~GameObject() = default;

namespace {
// Most objects are not turned: the cosine of ±0 is exactly 1 and its sine the angle itself.
void CosSin(float radians, float& c, float& s) {
    if (radians == 0) {
        c = 1;
        s = radians;
        return;
    }
    c = std::cos(radians);
    s = std::sin(radians);
}
}  // namespace

// Each object's placement is made from its parent's in the same arithmetic as one walk up the
// hierarchy would do, so a kept placement equals a fresh walk bit for bit.
const GameObject::Placement& GameObject::WorldPlacement() const {
    if (!placementStale) return placement;
    if (!parent) {
        // Adding 0.0f turns a rotation of -0 into +0, as a sum begun at zero would.
        placement = {local.position, local.scale, local.rotation + 0.0f};
    } else {
        const Placement& p = parent->WorldPlacement();
        float c, s;
        CosSin(p.rotation * std::numbers::pi_v<float> / 180, c, s);
        const Vector3 at = local.position;
        // Scale is applied before rotation. With a parent at (10, 0), scale 2, turned 90 degrees,
        // a local (3, 0) becomes (6, 0), then about (0, 6), and lands at about (10, 6).
        const Vector3 scaled{at.x * p.scale.x, at.y * p.scale.y, at.z * p.scale.z};
        placement = {p.position + Vector3{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z},
                     {p.scale.x * local.scale.x, p.scale.y * local.scale.y, p.scale.z * local.scale.z},
                     local.rotation + p.rotation};
    }
    // Cleared only after the parent has been refreshed, so no fresh object sits below a stale one.
    // PlacementMoved relies on this to stop early.
    placementStale = false;
    return placement;
}

void GameObject::PlacementMoved() {
    if (placementStale) return;
    placementStale = true;
    for (GameObject* child : children) child->PlacementMoved();
}

void GameObject::SetLocalPosition(Vector3 position) {
    local.position = position;
    PlacementMoved();
}

void GameObject::SetLocalRotation(float degrees) {
    local.rotation = degrees;
    PlacementMoved();
}

void GameObject::SetLocalScale(Vector3 scale) {
    local.scale = scale;
    PlacementMoved();
}

void GameObject::SetPosition(Vector3 target) {
    if (!parent) {
        SetLocalPosition(target);
        return;
    }
    const Placement& p = parent->WorldPlacement();
    // Undoes WorldPlacement's steps in reverse: subtract, turn back, then unscale. For the same
    // parent, a target of (10, 6) gives (0, 6), then (6, 0), then a local (3, 0).
    const Vector3 delta = target - p.position;
    float c, s;
    CosSin(-p.rotation * std::numbers::pi_v<float> / 180, c, s);
    const Vector3 unrotated{delta.x * c - delta.y * s, delta.x * s + delta.y * c, delta.z};
    // An axis the parent scales to zero cannot be undone, so its local coordinate becomes 0
    // instead of infinity or NaN.
    auto divide = [](float v, float k) { return k == 0 ? 0 : v / k; };
    SetLocalPosition({divide(unrotated.x, p.scale.x), divide(unrotated.y, p.scale.y), divide(unrotated.z, p.scale.z)});
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent) {
        if (!o->active) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    // Read before the flag changes. Under an inactive ancestor both readings are false, so the
    // flag is stored but no hooks run.
    const bool wasActive = activeInHierarchy();
    active = value;
    owner->HierarchyChanged();
    if (activeInHierarchy() != wasActive) ActivateHierarchy(!wasActive);
}

void GameObject::ActivateHierarchy(bool becameActive) {
    std::vector<GameObject*> subtree;
    // Gathered before any hook runs, parents ahead of their children, so a hook that changes the
    // child lists cannot disturb this walk.
    CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        if (becameActive && !o->activeInHierarchy()) continue;  // an inactive child stays asleep
        if (!becameActive && o != this && !o->active) continue;  // was already asleep
        // Indexed because a hook may attach a component and reallocate the vector, which would
        // invalidate iterators.
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (becameActive) {
                // Awake runs once in a component's life, at its first activation; later
                // activations repeat only OnEnable.
                if (!c->awoken) {
                    c->awoken = true;
                    c->Awake();
                }
                if (c->enabled) c->OnEnable();
                o->Wake(*c);
            } else {
                if (c->enabled && c->awoken) c->OnDisable();
                // Deactivation stops the object's routines, as the engine does.
                c->StopAllCoroutines();
            }
        }
    }
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto* child : children) child->CollectSubtree(out);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    // A null parent skips the loop and makes the object a root.
    for (const GameObject* p = newParent; p; p = p->parent) {
        if (p == this) {
            spdlog::error("cannot make '{}' a child of its own descendant '{}'", name, newParent->name);
            return;
        }
    }
    // Both values depend on the old parent, so they must be read before the link changes.
    const Vector3 worldPosition = Position();
    const bool wasActive = activeInHierarchy();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    PlacementMoved();
    owner->HierarchyChanged();
    if (parent) parent->children.push_back(this);
    if (!wasActive && activeInHierarchy()) QueueUnstarted();
    // Runs after the new link is in place, because SetPosition converts through the current
    // parent. Only the position is kept; world rotation and scale follow the new parent.
    if (keepWorldPosition) SetPosition(worldPosition);
}

void GameObject::SetAsFirstSibling() {
    if (!parent) return;
    auto& siblings = parent->children;
    // The other siblings keep their order. Placement and activity do not depend on sibling order,
    // so nothing is marked stale.
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

void GameObject::Wake(Component& c) {
    // A component that has already started returns to the hook lists only and is not queued for
    // Start again.
    if (!c.started) world().unstarted.push_back({id, &c, creationOrder});
    world().JoinHooks(c, id, creationOrder);
}

void GameObject::QueueUnstarted() {
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->components) o->Wake(*c);
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    size_t start = 0;
    // For "a/b" start goes 0, 2, 4 and the loop ends as 4 exceeds the length 3. An empty path or a
    // trailing slash still looks for a child with an empty name. The first child that matches is
    // followed, with no return to a later one of the same name.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        const GameObject* next = nullptr;
        for (auto* child : node->children) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
        start = end + 1;
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::Get(std::string_view path) const {
    GameObject* found = Find(path);
    if (!found) spdlog::warn("'{}' has no child at path '{}'", Path(), path);
    return found;
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    // HandleMessage stands left of the || so that later components still get the message after one
    // has handled it.
    for (size_t i = 0; i < components.size(); ++i) handled = components[i]->HandleMessage(message) || handled;
    return handled;
}

void GameObject::Remember(const void* type, void* component) const {
    // Slots are overwritten in turn, four in all. A miss is stored as a type with a null
    // component, which lets GetComponent answer it without another search.
    lookups[nextLookup] = {type, component};
    nextLookup = static_cast<uint8_t>((nextLookup + 1) % lookups.size());
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    c->home = &world();
    if (auto* collider = dynamic_cast<Collider2D*>(c)) {
        colliders.push_back(collider);
        world().AddColliderObject(this);
    }
    // Taken before the push, so it equals the component's index in the vector.
    c->placeOnObject = static_cast<uint32_t>(components.size());
    // Room for a piece's few components at once, rather than growing one by one.
    if (components.empty()) components.reserve(4);
    components.push_back(std::move(component));
    // The new component may be the first of a type that was asked for and missing.
    for (Lookup& known : lookups) {
        if (!known.component) known.type = nullptr;
    }
    world().unstarted.push_back({id, c, creationOrder});
    world().JoinHooks(*c, id, creationOrder);
    // On an inactive object Awake waits for ActivateHierarchy. The flag is set before the call, so
    // an Awake that switches the object off and on again does not run twice.
    if (activeInHierarchy()) {
        c->awoken = true;
        c->Awake();
        if (c->enabled) c->OnEnable();
    }
}

}  // namespace sugarloop
