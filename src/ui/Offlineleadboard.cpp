/*
 * Shows the stored score while the panel is enabled and blanks it on disabling.
 */
#include "ui/Offlineleadboard.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

void Offlineleadboard::OnEnable() {
    GameObject* slot = gameObject().Find("Slot/Score");
    label = slot ? slot->GetComponent<Text>() : nullptr;
    if (!label) return;
    PlayerPrefs& prefs = world().Prefs();
    // The inner read picks the level, 1 if none is stored; the outer reads that level's score, 0
    // if it has none.
    label->text = std::to_string(prefs.GetInt(ProfileKeys::Score(prefs.GetInt(ProfileKeys::OpenLevel.name, 1)), 0));
}

void Offlineleadboard::OnDisable() {
    if (label) label->text.clear();
}

}  // namespace sugarloop
