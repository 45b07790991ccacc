// FoodRecipes: the placement sounds of the twelve ingredients and the six add-ons, one small
// recipe each, all soft and under 0.4 seconds.
#pragma once

#include "Track.h"

namespace FoodRecipes {

// Ingredient `number`, 1 (bottom bun) to 12 (chicken).
Track Ingredient(int number);
// Add-on `number`, 13 (fries) to 18 (salad).
Track Adon(int number);

}  // namespace FoodRecipes
