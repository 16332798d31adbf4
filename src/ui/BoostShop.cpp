/*
 * Sells booster packs for gems, using the panel's own labels as the record of what each pack
 * offers. SetBoost writes the chosen kind's pack sizes and prices into those labels, and BuyBoost
 * reads the numbers back from the button that was pressed. It then charges the profile, adds the
 * boosters and closes the panel. The kind bought comes from boostType, so SetBoost has to run
 * before a purchase.
 */
#include "ui/BoostShop.h"

#include <string>
#include <string_view>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/PanelActions.h"
#include "ui/SoundBase.h"
#include "ui/UiNode.h"

namespace sugarloop {

namespace {
Text* Label(const GameObject& parent, std::string_view path) {
    GameObject* child = parent.Find(path);
    return child ? child->GetComponent<Text>() : nullptr;
}
}  // namespace

void BoostShop::SetBoost(BoostType _boostType) {
    boostType = _boostType;
    gameObject().SetActive(true);
    const auto kind = static_cast<size_t>(boostType);
    // A kind with no entry in boostProducts stops here, with the panel already open and its labels
    // unchanged.
    if (kind >= boostProducts.size()) return;
    const BoostProduct& product = boostProducts[kind];
    if (icon) icon->sprite = product.icon;
    if (description) description->text = product.description;
    // Packs are numbered from 1 in the scene: index 0 with a count of 3 writes "x3" to
    // "Image/BuyBoost1/Count".
    for (size_t i = 0; i < 3; ++i) {
        const std::string pack = std::string("Image/BuyBoost").append(std::to_string(i + 1));
        if (Text* count = Label(gameObject(), pack + "/Count")) count->text = std::string("x").append(std::to_string(product.count[i]));
        if (Text* price = Label(gameObject(), pack + "/Price")) price->text = std::to_string(product.GemPrices[i]);
    }
}

void BoostShop::BuyBoost(GameObject& button) {
    const int count = UiNode::NumberIn(button, "Count");
    const int price = UiNode::NumberIn(button, "Price");
    if (SoundBase::Instance) SoundBase::Instance->PlayOneShot(SoundBase::Instance->click.front());
    InitScript* profile = InitScript::Instance;
    if (!profile || InitScript::Gems < price) {
        PanelActions::Show(world(), "GemsShop");
        return;
    }
    // Gems are taken before the boosters are granted; a refused payment grants nothing and leaves
    // the shop open.
    if (!profile->SpendGems(price)) return;
    profile->BuyBoost(boostType, price, count);
    Close();
}

void BoostShop::Close() {
    // With an AnimationManager, closing is left to CloseMenu; otherwise the panel hides itself and
    // unblocks dragging on the board.
    if (auto* flow = gameObject().GetComponent<AnimationManager>()) {
        flow->CloseMenu();
        return;
    }
    gameObject().SetActive(false);
    if (LevelManager::THIS) LevelManager::THIS->DragBlocked(false);
}

}  // namespace sugarloop
