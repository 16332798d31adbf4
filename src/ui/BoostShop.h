#pragma once

#include <vector>

#include "platform/Component.h"
#include "player/BoostType.h"
#include "ui/BoostProduct.h"

namespace sugarloop {

class GameObject;
class Image;
class Text;

// The booster shop panel: shows the three packs of one kind and sells them for gems.
class BoostShop : public Component {
public:
    Image* icon = nullptr;
    Text* description = nullptr;
    BoostType boostType = BoostType::None;
    // One per BoostType value, in order (scene content).
    std::vector<BoostProduct> boostProducts;

    // Opens the panel on the packs of `_boostType`.
    void SetBoost(BoostType _boostType);
    // The buy button of a pack passes itself: its "Count" ("x3") and "Price" children say what
    // it sells.
    void BuyBoost(GameObject& button);
    // Closes the panel (through its controller when it has one) and gives the board back.
    void Close();
};

}  // namespace sugarloop
