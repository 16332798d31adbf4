/*
 * Animates the object's scale from popScale to 1 each time it is enabled, then hides it if a time
 * was given.
 */
#include "ui/Flourish.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

void Flourish::OnEnable() {
    age = 0;
    gameObject().SetLocalScale({popScale, popScale, 1});
}

void Flourish::Update() {
    age += world().clock.deltaTime;
    const float t = std::clamp(age / settleSeconds, 0.0f, 1.0f);
    // Eases out, overshooting a little below its size before it settles.
    const float eased = 1 - (1 - t) * (1 - t);
    // With popScale 1.6, halfway through gives 1.6 - 0.6 * 0.75 - 0.08 = 1.07. The sine is zero at
    // the end, so the scale settles at 1.
    const float scale = popScale + (1 - popScale) * eased - 0.08f * std::sin(t * std::numbers::pi_v<float>);
    gameObject().SetLocalScale({scale, scale, 1});
    if (showSeconds > 0 && age >= showSeconds) gameObject().SetActive(false);
}

}  // namespace sugarloop
