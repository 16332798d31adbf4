#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectId.h"
#include "platform/Vector3.h"

namespace sugarloop {

class Collider2D;
class World;

// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
// Created and destroyed only through its World.
class GameObject {
public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *owner; }
    ObjectId Id() const { return id; }
    // Objects made later have higher numbers.
    uint64_t CreationOrder() const { return creationOrder; }

    std::string name;
    std::string tag;

    // Transform. Rotation is about the axis towards the viewer, in degrees. Changed only through
    // the setters, so the world placement kept for this object and its descendants goes stale.
    const Vector3& localPosition() const { return local.position; }
    void SetLocalPosition(Vector3 position);
    float localRotation() const { return local.rotation; }
    void SetLocalRotation(float degrees);
    const Vector3& localScale() const { return local.scale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return WorldPlacement().position; }
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const { return WorldPlacement().scale; }
    float TotalRotation() const { return WorldPlacement().rotation; }

    // Active flags: own and in hierarchy.
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    void SetParent(GameObject* newParent, bool keepWorldPosition = false);
    // Moves this object in front of its siblings, so it is drawn under them.
    void SetAsFirstSibling();
    const std::vector<GameObject*>& Children() const { return children; }
    // Finds a descendant by path ("Image/Star1"), inactive ones included; null when missing.
    GameObject* Find(std::string_view path) const;
    // As Find, but logs the path that could not be resolved.
    GameObject* Get(std::string_view path) const;
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Components never leave their object before it goes, so the first one of a type stays the
    // first: the answer is kept, and the cast chain walked once per type asked for.
    template <typename T>
    T* GetComponent() const {
        const void* type = &lookupKey<T>;
        for (const Lookup& known : lookups) {
            if (known.type == type) return static_cast<T*>(known.component);
        }
        T* found = nullptr;
        for (auto& c : components) {
            if ((found = dynamic_cast<T*>(c.get()))) break;
        }
        Remember(type, found);
        return found;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children) {
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Delivers a message to every component that handles it; false when none did.
    bool SendMessage(std::string_view message);

    bool IsDestroyed() const { return destroyPending; }

private:
    friend class World;
    // Where the object stands in the world, how large and how turned.
    struct Placement {
        Vector3 position;
        Vector3 scale{1, 1, 1};
        float rotation = 0;
    };
    // Kept until this object or an ancestor moves or changes parent; a stale object's
    // descendants are all stale too, so marking stops at the first stale one.
    const Placement& WorldPlacement() const;
    void PlacementMoved();
    // One address per component type, to tell the remembered look-ups apart without RTTI.
    template <typename T>
    static inline const char lookupKey = 0;
    struct Lookup {
        const void* type = nullptr;
        void* component = nullptr;
    };
    void Remember(const void* type, void* component) const;
    void Attach(std::unique_ptr<Component> component);
    void ActivateHierarchy(bool becameActive);
    void CollectSubtree(std::vector<GameObject*>& out);

    World* owner;
    // The object has just become active through a new parent: its components go back on the
    // world's lists for Start and the frame hooks.
    void QueueUnstarted();
    void Wake(Component& c);

    ObjectId id;
    uint64_t creationOrder = 0;
    bool active = true;
    bool destroyPending = false;
    // Its colliders among its components, in their order: components stay until the object
    // goes, so the pointer hit test looks at these alone.
    std::vector<Collider2D*> colliders;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    Placement local;
    mutable Placement placement;
    mutable bool placementStale = true;
    std::vector<std::unique_ptr<Component>> components;
    // The last few types asked for, found or not; a new component forgets the misses. Held in
    // place: most objects are asked for one or two types, and a piece lives only seconds.
    mutable std::array<Lookup, 4> lookups{};
    mutable uint8_t nextLookup = 0;
};

}  // namespace sugarloop
