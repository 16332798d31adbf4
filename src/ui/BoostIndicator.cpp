#include "ui/BoostIndicator.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/BoostIcon.h"

namespace sugarloop {

namespace {
void Show(const GameObject& button, std::string_view path, bool shown) {
    if (GameObject* child = button.Find(path)) child->SetActive(shown);
}
}  // namespace

void BoostIndicator::OnEnable() {
    const auto* icon = gameObject().GetComponent<BoostIcon>();
    if (icon && LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Map) {
        Show(gameObject(), "Indicator/Image/Check", false);
    }
}

void BoostIndicator::Update() {
    const auto* icon = gameObject().GetComponent<BoostIcon>();
    if (!icon) return;
    const GameObject& button = gameObject();
    const int stock = icon->BoostCount();
    const bool empty = stock < 1 && !icon->check;
    if (GameObject* count = button.Find("Indicator/Image/Count")) {
        if (auto* label = count->GetComponent<Text>()) label->text = std::to_string(stock);
        // The buy marker takes the stock's place.
        count->SetActive(!icon->check && !empty);
    }
    Show(button, "Indicator/Image/Check", icon->check);
    Show(button, "Indicator/Plus", empty);
    Show(button, "Lock", icon->locked);
}

}  // namespace sugarloop
