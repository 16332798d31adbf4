#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/World.h"

namespace sugarloop {

// A game-wide name (`SoundBase::Instance`, `InitScript::Gems`) whose value each world keeps for
// itself: every access reads the current world's copy, which starts as `initial`. So worlds on
// different threads share nothing, and a new world starts from the same state as the first.
template <typename T>
class WorldLocal {
public:
    WorldLocal() : WorldLocal(T{}) {}
    // Not explicit: the definition reads like the plain static it replaces (`= 0`).
    WorldLocal(T initial) : slot(World::NewLocalSlot()), initial(std::move(initial)) {}
    WorldLocal(const WorldLocal&) = delete;
    // Copies the value, as between the plain statics.
    WorldLocal& operator=(const WorldLocal& other) {
        Here() = other.Here();
        return *this;
    }

    T& In(World& world) const { return world.Local(slot, initial); }
    T& Here() const { return In(World::Current()); }

    operator T&() const { return Here(); }
    WorldLocal& operator=(T value) {
        Here() = std::move(value);
        return *this;
    }
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) {
            return Here();
        } else {
            return &Here();
        }
    }
    template <typename Key>
    decltype(auto) operator[](Key&& key) const {
        return Here()[std::forward<Key>(key)];
    }
    template <typename V>
    WorldLocal& operator+=(V&& value) {
        Here() += std::forward<V>(value);
        return *this;
    }
    template <typename V>
    WorldLocal& operator-=(V&& value) {
        Here() -= std::forward<V>(value);
        return *this;
    }
    T& operator++() { return ++Here(); }
    T& operator--() { return --Here(); }
    T operator++(int) { return Here()++; }
    T operator--(int) { return Here()--; }

private:
    size_t slot;
    T initial;
};

}  // namespace sugarloop
