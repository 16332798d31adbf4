/*
 * Keeps an Image's fill in step with the level's score event: Awake subscribes, and OnDestroy
 * gives back the token so that no callback outlives the component.
 */
#include "ui/ProgressBarScript.h"

#include <algorithm>

#include "level/LevelEvents.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/World.h"

namespace sugarloop {

void ProgressBarScript::Awake() {
    scoreToken = world().Events<LevelEvents>().scoreChanged.Add([this](float value) { UpdateDisplay(value); });
}

void ProgressBarScript::OnDestroy() { world().Events<LevelEvents>().scoreChanged.Remove(scoreToken); }

void ProgressBarScript::UpdateDisplay(float value) {
    // Kept unclamped: a value of 1.2 is stored as 1.2 while the bar fills to 1.
    fraction = value;
    if (auto* bar = gameObject().GetComponent<Image>()) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace sugarloop
