/*
 * Sets up one level button from the saved progress when it starts: the lock, the number and the
 * earned stars.
 */
#include "ui/Level.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

void Level::Start() {
    const PlayerPrefs& prefs = world().Prefs();
    // Level 1 is open from the start, and the short circuit keeps it from asking for the score of
    // level 0.
    const bool unlocked = number == 1 || prefs.GetInt(ProfileKeys::Score(number - 1), 0) > 0;
    if (unlocked) {
        if (GameObject* lock = lockimage.Get()) lock->SetActive(false);
        if (Text* text = label.Get()) text->text = std::to_string(number);
    }
    const int stars = prefs.GetInt(ProfileKeys::LevelStars(number), 0);
    for (int k = 1; k <= stars; ++k) {
        if (GameObject* star = gameObject().Find("Star" + std::to_string(k))) star->SetActive(true);
    }
}

}  // namespace sugarloop
