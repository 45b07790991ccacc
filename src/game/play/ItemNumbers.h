// The item numbers that name every ingredient and add-on button (a node named by its decimal
// number, see ItemNumber) and the pieces placed from them: 1 the bottom bun, 2 the top bun,
// 3 to 12 the ten fillings in catalog order, 13 to 18 the six add-ons.
#pragma once

namespace ItemNumbers {

inline constexpr int bottomBun = 1;
inline constexpr int topBun = 2;
// The last of the buns and fillings; the add-ons follow it.
inline constexpr int lastIngredient = 12;
inline constexpr int firstAdon = 13;

}  // namespace ItemNumbers
