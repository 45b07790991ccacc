// GlyphOutline: the disc's row shapes and the row passes that grow a glyph by them.
#include "platform/render/GlyphOutline.h"

#include "platform/render/SimdClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// One row of the disc, dy rows from its centre: full weight for |dx| <= flat (none when flat is
// -1), then the rim columns +-dx with their weight below 256.
struct DiscRow {
  int flat = -1;
  std::vector<std::pair<int, uint32_t>> rim;
};

uint32_t DiscWeight(int radius, int dx, int dy) {
  const float weight = std::clamp(float(radius) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
  return uint32_t(weight * 256.0f);
}

// The rows dy = 0..radius (the disc is symmetric in dy).
std::vector<DiscRow> DiscRows(int radius) {
  std::vector<DiscRow> rows(size_t(radius) + 1);
  for (int dy = 0; dy <= radius; ++dy)
    for (int dx = 0; dx <= radius; ++dx) {
      const uint32_t w = DiscWeight(radius, dx, dy);
      if (w >= 256) rows[size_t(dy)].flat = dx;
      else if (w > 0) rows[size_t(dy)].rim.emplace_back(dx, w);
    }
  return rows;
}

SIMD_KERNEL void MaxOf3(uint8_t* out, const uint8_t* a, const uint8_t* b, const uint8_t* c, int n) {
  for (int x = 0; x < n; ++x) out[x] = std::max(a[x], std::max(b[x], c[x]));
}

SIMD_KERNEL void MaxInto(uint8_t* out, const uint8_t* a, int n) {
  for (int x = 0; x < n; ++x) out[x] = std::max(out[x], a[x]);
}

// out = max(out, (max(a, b) * w) >> 8)
SIMD_KERNEL void MaxWeighted(uint8_t* out, const uint8_t* a, const uint8_t* b, uint32_t w, int n) {
  const auto weight = uint16_t(w);
  for (int x = 0; x < n; ++x) {
    const auto v = uint8_t((uint16_t(std::max(a[x], b[x])) * weight) >> 8);
    out[x] = std::max(out[x], v);
  }
}

}  // namespace

Glyph GrowGlyph(const Glyph& glyph, int radius) {
  Glyph out;
  out.width = glyph.width + 2 * radius;
  out.stride = Glyph::PaddedStride(out.width);
  out.height = glyph.height + 2 * radius;
  out.left = glyph.left - radius;
  out.top = glyph.top - radius;
  out.advance = glyph.advance;
  out.coverage.assign(size_t(out.stride) * size_t(out.height), 0);
  if (glyph.width == 0 || glyph.height == 0) return out;

  const std::vector<DiscRow> disc = DiscRows(radius);
  const int width = out.width;
  int widest = -1;
  for (const DiscRow& row : disc) widest = std::max(widest, row.flat);
  // padded: a source row with 2 x radius empty columns each side, so that output column x
  // reads source column x - dx at padded[x + radius - dx].
  std::vector<uint8_t> padded(size_t(width + 2 * radius), 0);
  // runs[a]: the maximum of the source row over columns x - a .. x + a, for output column x.
  std::vector<uint8_t> runs(size_t(widest + 1) * size_t(width));
  std::vector<uint8_t> row(static_cast<size_t>(width));
  for (int sy = 0; sy < glyph.height; ++sy) {
    std::memcpy(padded.data() + 2 * radius, glyph.coverage.data() + size_t(sy) * size_t(glyph.stride),
                size_t(glyph.width));
    const uint8_t* centre = padded.data() + radius;
    if (widest >= 0) std::memcpy(runs.data(), centre, size_t(width));
    for (int a = 1; a <= widest; ++a)
      MaxOf3(runs.data() + size_t(a) * size_t(width), runs.data() + size_t(a - 1) * size_t(width), centre - a,
             centre + a, width);
    for (int dy = 0; dy <= radius; ++dy) {
      const DiscRow& shape = disc[size_t(dy)];
      if (shape.flat < 0 && shape.rim.empty()) continue;
      if (shape.flat >= 0) std::memcpy(row.data(), runs.data() + size_t(shape.flat) * size_t(width), size_t(width));
      else std::fill(row.begin(), row.end(), 0);
      for (const auto& [dx, w] : shape.rim) MaxWeighted(row.data(), centre - dx, centre + dx, w, width);
      for (int y : {sy + radius + dy, sy + radius - dy}) {
        MaxInto(out.coverage.data() + size_t(y) * size_t(out.stride), row.data(), width);
        if (dy == 0) break;
      }
    }
  }
  return out;
}
