#pragma once

#include <array>
#include <string_view>

#include "player/BoostType.h"

namespace sugarloop {

// The player-preference key of a booster kind's stock: the name of the kind.
std::string_view BoostKey(BoostType type);

// Every kind that can be stocked, in the order a first launch writes their keys.
inline constexpr std::array<BoostType, 8> StockedBoosts{
    BoostType::Bomb,   BoostType::Colorful_bomb, BoostType::ExtraMoves,   BoostType::ExtraTime,
    BoostType::Hand,   BoostType::Packages,      BoostType::Random_color, BoostType::Stripes,
};

}  // namespace sugarloop
