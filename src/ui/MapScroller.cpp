#include "ui/MapScroller.h"

#include <algorithm>
#include <cmath>

namespace sugarloop {

void MapScroller::SetRange(float minOffset, float maxOffset) {
    low = std::min(minOffset, maxOffset);
    high = std::max(minOffset, maxOffset);
    offset = Clamp(offset);
}

void MapScroller::JumpTo(float value) {
    offset = Clamp(value);
    velocity = 0;
}

void MapScroller::Press() {
    held = true;
    velocity = 0;
}

void MapScroller::DragBy(float delta, float seconds) {
    if (!held) return;
    offset = Clamp(offset + delta);
    if (seconds <= 0) return;
    // Smoothed, so that one uneven frame does not decide the throw.
    velocity = 0.5f * velocity + 0.5f * (delta / seconds);
}

void MapScroller::Release() { held = false; }

void MapScroller::Coast(float seconds) {
    if (held || velocity == 0 || seconds <= 0) return;
    const float next = offset + velocity * seconds;
    offset = Clamp(next);
    // Meeting an end stops the throw instead of pressing against it.
    if (offset != next) velocity = 0;
    velocity *= std::exp(-damping * seconds);
    if (std::abs(velocity) < stopSpeed) velocity = 0;
}

float MapScroller::Clamp(float value) const { return std::clamp(value, low, high); }

}  // namespace sugarloop
