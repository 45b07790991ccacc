// A stored integer's key and default with the values that mean something to the code that
// reads it, so that a hand-edited or tampered save cannot push arithmetic out of its range.
#pragma once

#include <algorithm>
#include <string>

struct IntRange {
  int min;
  int max;

  bool Contains(int value) const { return value >= min && value <= max; }
  int Clamp(int value) const { return std::clamp(value, min, max); }
  // "1 to 12"
  std::string Text() const { return std::to_string(min) + " to " + std::to_string(max); }
};

struct SavedInteger {
  const char* key;
  int defaultValue;
  IntRange range;
};
