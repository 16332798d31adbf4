#pragma once

#include <cstdint>

namespace sugarloop {

// Slot plus generation: an id of a destroyed object never matches the object that reuses its slot.
struct ObjectId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return slot == UINT32_MAX; }
};

}  // namespace sugarloop
