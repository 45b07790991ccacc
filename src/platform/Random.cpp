// One seedable engine for the whole run; headless runs seed it from --seed.
#include "platform/Random.h"

#include <random>

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(std::random_device{}());
  return engine;
}
}  // namespace

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(Engine());
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }
