/*
 * Runs one frame hook over a list sorted in scene order and prunes it on the way. Join parks
 * entries until the next Run merges them, while Rejoin inserts at once and corrects the cursor. A
 * bit in the component records that it is listed: MakeEntry sets it and Leave clears it, which
 * keeps a component from being listed twice.
 */
#include "platform/HookList.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

bool HookList::Lists(const Component& c) const { return (c.listedIn & Bit()) != 0; }

HookList::Entry HookList::MakeEntry(Component& c, ObjectId id, uint64_t objectOrder) {
    c.listedIn = static_cast<uint8_t>(c.listedIn | Bit());
    return Entry{id, &c, objectOrder, c.placeOnObject};
}

void HookList::Join(Component& c, ObjectId id, uint64_t objectOrder) {
    if (Lists(c)) return;
    joining.push_back(MakeEntry(c, id, objectOrder));
}

void HookList::Rejoin(Component& c, ObjectId id, uint64_t objectOrder) {
    if (Lists(c)) return;
    const Entry entry = MakeEntry(c, id, objectOrder);
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry);
    const auto index = static_cast<size_t>(at - entries.begin());
    entries.insert(at, entry);
    // With the cursor at 2, an insert at index 1 or 2 pushes the running entry to 3, so the cursor
    // follows and the entry is not called twice. An insert at 3 is still ahead and runs in this
    // pass.
    if (index <= cursor) ++cursor;
}

bool HookList::Has(const Component& c) const {
    switch (hook) {
        case FrameHook::FixedUpdate: return c.hasFixedUpdate;
        case FrameHook::Update: return c.hasUpdate && !c.updateIdle;
        case FrameHook::LateUpdate: return c.hasLateUpdate;
    }
    return false;
}

void HookList::Call(Component& c) const {
    switch (hook) {
        case FrameHook::FixedUpdate: c.FixedUpdate(); break;
        case FrameHook::Update: c.Update(); break;
        case FrameHook::LateUpdate: c.LateUpdate(); break;
    }
}

void HookList::Leave(Entry& entry) {
    // A component is freed with its object, so its bit may be touched only while the object
    // exists.
    if (entry.present) entry.component->listedIn = static_cast<uint8_t>(entry.component->listedIn & ~Bit());
    // Nulled, not erased, so indices hold until the pass ends.
    entry.component = nullptr;
    left = true;
}

void HookList::Run(const World& world, uint64_t hierarchyVersion) {
    if (!joining.empty()) {
        std::sort(joining.begin(), joining.end());
        // An offset survives the insert, which may reallocate.
        const auto middle = static_cast<std::ptrdiff_t>(entries.size());
        // New objects come last in scene order: most joins need no merge.
        const bool after = entries.empty() || entries.back() < joining.front();
        entries.insert(entries.end(), joining.begin(), joining.end());
        joining.clear();
        if (!after) std::inplace_merge(entries.begin(), entries.begin() + middle, entries.end());
    }
    // Indexed, not iterated: a component woken by a hook may take its place in the list.
    for (cursor = 0; cursor < entries.size(); ++cursor) {
        Entry& entry = entries[cursor];
        if (!entry.component) continue;
        if (entry.checkedAt != hierarchyVersion) {
            const GameObject* object = world.Resolve(entry.id);
            entry.present = object != nullptr;
            entry.live = object && object->activeInHierarchy();
            entry.checkedAt = hierarchyVersion;
        }
        // An inactive object's components come back when it is activated.
        if (!entry.present || !entry.live || !Has(*entry.component)) {
            Leave(entry);
            continue;
        }
        // Taken out of the entry because the hook may insert into the list and move its entries;
        // the entry reference must not be used after the call.
        Component& c = *entry.component;
        // A disabled or unstarted component keeps its place and needs no new Join later.
        if (c.enabled && c.started) Call(c);
    }
    if (left) std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
    left = false;
    // Outside a pass every entry lies before the cursor: a woken component waits for the next one.
    cursor = entries.size();
}

}  // namespace sugarloop
