#pragma once

namespace sugarloop {

// Booster kinds. Packages, Stripes and Colorful_bomb are placed before a level starts; the others
// are used during it.
enum class BoostType : int {
    ExtraMoves = 0,
    Packages = 1,
    Stripes = 2,
    ExtraTime = 3,
    Bomb = 4,
    Colorful_bomb = 5,
    Hand = 6,
    Random_color = 7,
    None = 8,
};

}  // namespace sugarloop
