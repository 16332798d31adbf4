/*
 * Pages through a list of objects, showing one at a time. Next and Back move the position within
 * the list's ends, and SetImage then brings pages, dots and buttons into line with it.
 */
#include "ui/Tutorial.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace sugarloop {

// The position is not reset here, so a reopened panel comes back on the page it was left on.
void Tutorial::OnEnable() { SetImage(); }

void Tutorial::Next() {
    i = std::min(i + 1, static_cast<int>(sprites.size()) - 1);
    SetImage();
}

void Tutorial::Back() {
    i = std::max(i - 1, 0);
    SetImage();
}

void Tutorial::SetImage() {
    for (size_t page = 0; page < sprites.size(); ++page) {
        if (GameObject* shown = sprites[page].Get()) shown->SetActive(static_cast<int>(page) == i);
        if (page < dots.size()) {
            if (GameObject* lit = dots[page].Get()) lit->SetActive(static_cast<int>(page) == i);
        }
    }
    if (GameObject* back = backButton.Get()) back->SetActive(i > 0);
    // On the last of four pages 3 + 1 < 4 fails, so the button goes.
    if (GameObject* next = nextButton.Get()) next->SetActive(i + 1 < static_cast<int>(sprites.size()));
}

}  // namespace sugarloop
