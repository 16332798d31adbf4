#pragma once

#include <type_traits>

#include "platform/ObjectId.h"

namespace sugarloop {

class GameObject;
class Component;
class World;

// Looks an object up by id; null once it is gone (defined with World).
GameObject* ResolveObject(const World* world, ObjectId id);

// A weak reference to a scene object or to one of its components. It reads as empty as soon as
// the object has been destroyed, so a routine holding it can never reach freed memory.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target);  // defined below, needs GameObject
    Handle(T& target) : Handle(&target) {}

    T* Get() const {
        if (!world || !ResolveObject(world, id)) return nullptr;
        return target;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return id; }

private:
    const World* world = nullptr;
    ObjectId id;
    T* target = nullptr;
};

}  // namespace sugarloop

#include "platform/World.h"

namespace sugarloop {

template <typename T>
Handle<T>::Handle(T* t) {
    if (!t) return;
    const GameObject* object;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        object = t;
    } else {
        object = &t->gameObject();
    }
    world = &object->world();
    id = object->Id();
    target = t;
}

}  // namespace sugarloop
