// A set of node layers (0 to 31) as bits: which layers a camera draws and a raycast may hit.
#pragma once

struct LayerMask {
  int value = 0;

  static constexpr LayerMask Everything() { return {-1}; }
  // Layers outside 0..31 belong to no mask.
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u); }
  operator int() const { return value; }
};
