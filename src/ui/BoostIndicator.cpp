/*
 * Draws a booster button's state by polling its BoostIcon on every update. The child objects are
 * looked up once, on first enable or update, and kept as handles, so parts a button lacks are
 * simply skipped.
 */
#include "ui/BoostIndicator.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/BoostIcon.h"

namespace sugarloop {

namespace {
// SetActive is called only on a real change, since this runs for every part on each update.
void Show(const Handle<GameObject>& part, bool shown) {
    if (GameObject* object = part.Get(); object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void BoostIndicator::FindParts() {
    found = true;
    const GameObject& button = gameObject();
    icon = button.GetComponent<BoostIcon>();
    count = button.Find("Indicator/Image/Count");
    check = button.Find("Indicator/Image/Check");
    plus = button.Find("Indicator/Plus");
    lock = button.Find("Lock");
    if (GameObject* label = count.Get()) countLabel = label->GetComponent<Text>();
}

void BoostIndicator::OnEnable() {
    if (!found) FindParts();
    // On the map the tick is hidden at once on enabling; the next Update sets it again from the
    // icon's own check.
    if (icon && LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Map) Show(check, false);
}

void BoostIndicator::Update() {
    if (!found) FindParts();
    const BoostIcon* booster = icon.Get();
    if (!booster) return;
    const int stock = booster->BoostCount();
    // One of three markers shows: a ticked button has only the tick, even at stock 0; otherwise
    // stock 3 shows the count and stock 0 the plus.
    const bool empty = stock < 1 && !booster->check;
    // The text is rebuilt only when the number differs from the one last written.
    if (Text* label = countLabel.Get(); label && stock != shownStock) {
        label->text = std::to_string(stock);
        shownStock = stock;
    }
    // The buy marker takes the stock's place.
    Show(count, !booster->check && !empty);
    Show(check, booster->check);
    Show(plus, empty);
    Show(lock, booster->locked);
}

}  // namespace sugarloop
