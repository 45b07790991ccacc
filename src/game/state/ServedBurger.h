// The burger last served in Maker mode, handed from the Maker panel to the eating screen
// through the game manager: its stack pieces from the bottom up and its add-ons in slot
// order, each by item number.
#pragma once

#include <vector>

struct ServedBurger {
  std::vector<int> stack;
  std::vector<int> adons;

  bool empty() const { return stack.empty() && adons.empty(); }
};
