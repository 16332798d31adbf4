/*
 * Turns a booster kind into the text key its stock is stored under; changing a returned text would
 * cut players off from stocks already saved.
 */
#include "player/BoostKey.h"

namespace sugarloop {

std::string_view BoostKey(BoostType type) {
    switch (type) {
        case BoostType::ExtraMoves: return "ExtraMoves";
        case BoostType::Packages: return "Packages";
        case BoostType::Stripes: return "Stripes";
        case BoostType::ExtraTime: return "ExtraTime";
        case BoostType::Bomb: return "Bomb";
        case BoostType::Colorful_bomb: return "Colorful_bomb";
        case BoostType::Hand: return "Hand";
        case BoostType::Random_color: return "Random_color";
        case BoostType::None: break;
    }
    // Also reached by a number outside the enum.
    return "None";
}

}  // namespace sugarloop
