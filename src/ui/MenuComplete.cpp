/*
 * Runs the win panel's star and score display. Enabling hides the stars, and Begin, which needs a
 * current LevelManager, starts two independent coroutines with copies of its stars and score.
 */
#include "ui/MenuComplete.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Text.h"
#include "platform/Wait.h"
#include "ui/SoundBase.h"

namespace sugarloop {

void MenuComplete::OnEnable() {
    for (int i = 1; i <= 3; ++i) {
        if (GameObject* star = gameObject().Find("Image/Star" + std::to_string(i))) star->SetActive(false);
    }
}

void MenuComplete::Begin() {
    const LevelManager* level = LevelManager::THIS;
    if (!level) return;
    StartCoroutine(ShowStars(level->stars));
    StartCoroutine(CountScore(level->Score));
}

Routine MenuComplete::ShowStars(int earned) {
    // Capped at three, the number of star objects and the range used to index winStars.
    for (int i = 1; i <= earned && i <= 3; ++i) {
        if (GameObject* star = gameObject().Find("Image/Star" + std::to_string(i))) star->SetActive(true);
        co_await WaitSeconds{starDelay};
        if (SoundBase::Instance) SoundBase::Instance->PlayOneShot(SoundBase::Instance->winStars[static_cast<size_t>(i - 1)]);
    }
}

Routine MenuComplete::CountScore(int score) {
    GameObject* object = gameObject().Find("Image/Score");
    auto* label = object ? object->GetComponent<Text>() : nullptr;
    if (!label) co_return;
    const Handle<Text> shown(label);
    // With a score of 1200 the label shows 0, 500 and 1000, and the line after the loop sets 1200.
    for (int value = 0; value <= score; value += scoreStep) {
        shown->text = std::to_string(value);
        // About one step a frame.
        co_await WaitSeconds{0.00001f};
        // The label may be destroyed during the wait, so the handle is checked before the next
        // write.
        if (!shown) co_return;
    }
    shown->text = std::to_string(score);
}

}  // namespace sugarloop
