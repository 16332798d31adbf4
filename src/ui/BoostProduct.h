#pragma once

#include <array>
#include <string>

namespace sugarloop {

// What the booster shop offers of one kind: three packs, each a size and a price in gems.
struct BoostProduct {
    std::string icon;
    std::string description;
    std::array<int, 3> count{};
    std::array<int, 3> GemPrices{};
};

}  // namespace sugarloop
