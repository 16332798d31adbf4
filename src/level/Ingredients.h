#pragma once

namespace sugarloop {

// Ingredient kinds of an INGREDIENT goal; a piece of kind k carries colour code 1000 + k.
enum class Ingredients : int {
    None = 0,
    Ingredient1 = 1,
    Ingredient2 = 2,
};

}  // namespace sugarloop
