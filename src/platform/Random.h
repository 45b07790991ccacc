// The game's uniform random source: integers with an inclusive minimum and exclusive maximum.
#pragma once

#include <cstdint>

class Random {
 public:
  // A value in [min, max); an empty range (max <= min) yields min.
  static int Range(int min, int max);
  // A float in [min, max); an empty range yields min.
  static float Range(float min, float max);
  static void Seed(uint32_t seed);
};
