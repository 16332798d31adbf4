#include "platform/sdl/FrameDiff.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace sugarloop {

namespace {
struct CommandHash {
    size_t operator()(const DrawCommand& c) const {
        size_t h = std::hash<const void*>{}(c.texture);
        const auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(static_cast<uint64_t>(c.kind));
        mix(static_cast<uint32_t>(c.target.x) | static_cast<uint64_t>(static_cast<uint32_t>(c.target.y)) << 32);
        mix(static_cast<uint32_t>(c.target.width) | static_cast<uint64_t>(static_cast<uint32_t>(c.target.height)) << 32);
        mix(std::bit_cast<uint32_t>(c.area.x) | static_cast<uint64_t>(std::bit_cast<uint32_t>(c.area.y)) << 32);
        mix(static_cast<uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
        return h;
    }
};
}  // namespace

std::vector<PixelRect> FrameDiff::Changes(std::span<const DrawCommand> before, std::span<const DrawCommand> after) {
    // Each command of `after` takes the first unclaimed equal one of `before`: those of `before`
    // sorted by hash, then by place, so equal ones stand together in their order. The lists keep
    // their storage between frames: a frame that changes a little allocates nothing.
    thread_local std::vector<std::pair<size_t, size_t>> byHash;
    thread_local std::vector<bool> kept;
    const CommandHash hash;
    byHash.clear();
    for (size_t i = 0; i < before.size(); ++i) byHash.emplace_back(hash(before[i]), i);
    std::sort(byHash.begin(), byHash.end());
    kept.assign(before.size(), false);
    std::vector<PixelRect> changed;
    // Commands matched in increasing order keep their order among themselves; one matched
    // behind an earlier match has moved in front of it, and its area is drawn again.
    size_t highest = 0;
    bool any = false;
    for (const DrawCommand& c : after) {
        const size_t h = hash(c);
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair{h, size_t{0}});
        for (; it != byHash.end() && it->first == h; ++it) {
            if (!kept[it->second] && before[it->second] == c) break;
        }
        if (it == byHash.end() || it->first != h) {
            changed.push_back(c.Bounds());
            continue;
        }
        const size_t index = it->second;
        kept[index] = true;
        if (any && index < highest) {
            changed.push_back(c.Bounds());
        } else {
            highest = index;
            any = true;
        }
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!kept[i]) changed.push_back(before[i].Bounds());
    }
    std::erase_if(changed, [](const PixelRect& r) { return r.Empty(); });
    return changed;
}

std::vector<PixelRect> FrameDiff::Merge(std::vector<PixelRect> rects, size_t most) {
    const auto area = [](const PixelRect& r) { return static_cast<long long>(r.width) * r.height; };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // Only where the union costs no more pixels than the two apart.
                if (!rects[i].Overlaps(rects[j]) || area(rects[i].Union(rects[j])) > area(rects[i]) + area(rects[j])) continue;
                rects[i] = rects[i].Union(rects[j]);
                rects[j] = rects.back();
                rects.pop_back();
                merged = true;
                --j;
            }
        }
    }
    if (rects.size() > most) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.Union(r);
        rects = {all};
    }
    return rects;
}

}  // namespace sugarloop
