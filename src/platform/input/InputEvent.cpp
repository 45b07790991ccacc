// The key names every backend reports.
#include "platform/input/InputEvent.h"

#include <set>

// Matching is exact: one character must be a to z or 0 to 9, so "A" is refused; longer names must
// equal a listed word.
bool IsKeyName(const std::string& name) {
  static const std::set<std::string> words = {"Escape", "Return", "Space", "Backspace", "Tab",
                                              "Up",     "Down",   "Left",  "Right"};
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  return words.contains(name);
}
