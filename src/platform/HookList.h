#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ObjectId.h"

namespace sugarloop {

class Component;
class World;

enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate };

// The components one frame hook is called on, in scene order: by object creation, then by place
// on the object. A component leaves when it lacks the hook, when its object sleeps or is gone,
// and (Update only) while it says it is idle, so a pass walks only those with work. Components
// added or woken with their object during a pass join the next one, as in a walk over the
// scene. One that wakes from idle takes its old place at once: it is called in this pass when
// that place is still ahead, exactly as if it had stayed and been passed over.
class HookList {
public:
    explicit HookList(FrameHook hook) : hook(hook) {}

    bool Lists(const Component& c) const;
    // Joins at the start of the next pass.
    void Join(Component& c, ObjectId id, uint64_t objectOrder);
    // Takes its place in scene order now, even in the middle of a pass.
    void Rejoin(Component& c, ObjectId id, uint64_t objectOrder);
    // Calls the hook on every listed component that is live, enabled and started.
    void Run(const World& world, uint64_t hierarchyVersion);

private:
    struct Entry {
        ObjectId id;
        // Null once the entry has left, until the pass ends and the list closes up.
        Component* component;
        uint64_t objectOrder;
        uint32_t placeOnObject;
        // Whether the object was there and active in its hierarchy at this hierarchy version:
        // asked of every component, every pass, it is worth keeping.
        uint64_t checkedAt = 0;
        bool present = false;
        bool live = false;
        bool operator<(const Entry& other) const {
            return objectOrder != other.objectOrder ? objectOrder < other.objectOrder : placeOnObject < other.placeOnObject;
        }
    };

    Entry MakeEntry(Component& c, ObjectId id, uint64_t objectOrder);
    bool Has(const Component& c) const;
    void Call(Component& c) const;
    void Leave(Entry& entry);
    uint8_t Bit() const { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }

    FrameHook hook;
    std::vector<Entry> entries;
    std::vector<Entry> joining;
    // Where the running pass is; an entry that takes its place at or before it moves it on.
    size_t cursor = 0;
    bool left = false;
};

}  // namespace sugarloop
