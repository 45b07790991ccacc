// SpanBlend: chunked source-over kernels. Each chunk loop has a constant trip count so that GCC's
// cheap vectoriser at -O2 turns it into SIMD code; the remainder runs the same maths one pixel
// at a time. BlendSpan, BlendSpanAlpha and BlendMaskSpan are plain C++ here (the oracle and the
// path of other targets) and run the vector forms of SpanBlendSimd.cpp where the CPU has them.
#include "platform/render/SpanBlend.h"

#include "platform/render/SimdClones.h"

#include <algorithm>
#include <cstring>

namespace {

// Composites, fills, interpolates and converts runs of premultiplied pixels. Most blending loops
// classify eight pixels at a time by their combined alpha or coverage, skip the empty chunks,
// store solid ones directly where the result allows it, and blend the rest. Three blends go
// through a function table chosen once, on first use; the other kernels are called directly.
// MeasureAlphaRuns applies the same classification to find the visible and solid parts of a row.
constexpr size_t Chunk = 8;

// Alpha of every pixel of a chunk ORed (0: all transparent) and ANDed (255: all opaque).
SIMD_INLINE void ChunkAlpha(const uint32_t* s, uint32_t& any, uint32_t& all) {
  uint32_t o = 0, a = 0xffffffffu;
  for (size_t i = 0; i < Chunk; ++i) {
    o |= s[i];
    a &= s[i];
  }
  // Whole pixels were combined, so the shift discards the colour bits. Alphas 0 and 128 in one
  // chunk give any = 128 and all = 0: neither skipped nor copied.
  any = o >> 24;
  all = a >> 24;
}

SIMD_INLINE void OverChunk(uint32_t* __restrict d, const uint32_t* __restrict s) {
  for (size_t i = 0; i < Chunk; ++i) d[i] = Over(s[i], d[i]);
}

SIMD_INLINE uint32_t TintPixel(uint32_t p, uint32_t tint) {
  // Each channel has its own factor, so ScalePixel, which takes one for all four, does not serve.
  // Adding 127 rounds to nearest: 128 * 128 gives 16511 / 255 = 64.
  uint32_t r = ((p & 0xff) * (tint & 0xff) + 127) / 255;
  uint32_t g = ((p >> 8 & 0xff) * (tint >> 8 & 0xff) + 127) / 255;
  uint32_t b = ((p >> 16 & 0xff) * (tint >> 16 & 0xff) + 127) / 255;
  uint32_t a = ((p >> 24) * (tint >> 24) + 127) / 255;
  return r | g << 8 | b << 16 | a << 24;
}

void BlendSpanPlain(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
  size_t i = 0;
  // Written as a sum because n - Chunk would wrap for n below 8. With n = 19 the chunks start at 0
  // and 8, and the tail handles 16 to 18.
  for (; i + Chunk <= n; i += Chunk) {
    uint32_t any, all;
    ChunkAlpha(src + i, any, all);
    // A premultiplied pixel of alpha 0 has no colour either, so blending it would leave dst as it
    // is.
    if (any == 0) continue;
    if (all == 255) std::memcpy(dst + i, src + i, Chunk * 4);
    else OverChunk(dst + i, src + i);
  }
  for (; i < n; ++i) dst[i] = Over(src[i], dst[i]);
}

void BlendSpanAlphaPlain(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n, uint32_t alpha) {
  // Full alpha changes no pixel, so the plain blend gives the same result and can copy opaque
  // chunks. Below 255 no scaled pixel stays opaque, hence no copy branch in the loop here.
  if (alpha >= 255) {
    BlendSpanPlain(dst, src, n);
    return;
  }
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    uint32_t any, all;
    ChunkAlpha(src + i, any, all);
    if (any == 0) continue;
    for (size_t k = 0; k < Chunk; ++k) dst[i + k] = Over(ScalePixel(src[i + k], alpha), dst[i + k]);
  }
  for (; i < n; ++i) dst[i] = Over(ScalePixel(src[i], alpha), dst[i]);
}

void BlendMaskSpanPlain(uint32_t* __restrict dst, const uint8_t* __restrict coverage, size_t n, uint32_t color) {
  // Glyph interiors are fully covered: with an opaque colour they are plain stores.
  const bool opaque = (color >> 24) == 255;
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    uint32_t any = 0, all = 255;
    for (size_t k = 0; k < Chunk; ++k) {
      any |= coverage[i + k];
      all &= coverage[i + k];
    }
    if (any == 0) continue;
    // Both conditions matter: a colour of alpha 128 at full coverage still lets 127/255 of the
    // destination through.
    if (all == 255 && opaque) {
      for (size_t k = 0; k < Chunk; ++k) dst[i + k] = color;
      continue;
    }
    for (size_t k = 0; k < Chunk; ++k) dst[i + k] = Over(ScalePixel(color, coverage[i + k]), dst[i + k]);
  }
  for (; i < n; ++i) dst[i] = Over(ScalePixel(color, coverage[i]), dst[i]);
}

constexpr BlendKernels plainKernels{BlendSpanPlain, BlendSpanAlphaPlain, BlendMaskSpanPlain};

const BlendKernels& BestKernels() {
  // The lambda returns the table by value; binding that copy to a static reference keeps it alive
  // for the rest of the program. Initialisation runs once, even with several threads calling.
  static const BlendKernels& best = [] {
    // Widest first: the first level that yields a table wins.
    for (SimdLevel level : {SimdLevel::Avx2, SimdLevel::Sse2})
      if (const BlendKernels* kernels = VectorBlendKernels(level)) return *kernels;
    return plainKernels;
  }();
  return best;
}

}  // namespace

const BlendKernels* BlendKernelsOf(SimdLevel level) {
  // Plain is answered here because VectorBlendKernels returns null for it. Callers must check for
  // null at the other levels.
  return level == SimdLevel::Plain ? &plainKernels : VectorBlendKernels(level);
}

void BlendSpan(uint32_t* dst, const uint32_t* src, size_t n) { BestKernels().blend(dst, src, n); }

void BlendSpanAlpha(uint32_t* dst, const uint32_t* src, size_t n, uint32_t alpha) {
  BestKernels().blendAlpha(dst, src, n, alpha);
}

void BlendMaskSpan(uint32_t* dst, const uint8_t* coverage, size_t n, uint32_t color) {
  BestKernels().blendMask(dst, coverage, n, color);
}

// Opaque chunks get no shortcut, since the tint can change their colour or make them translucent.
SIMD_KERNEL void BlendSpanTinted(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n, uint32_t tint) {
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    uint32_t any, all;
    ChunkAlpha(src + i, any, all);
    if (any == 0) continue;
    for (size_t k = 0; k < Chunk; ++k) dst[i + k] = Over(TintPixel(src[i + k], tint), dst[i + k]);
  }
  for (; i < n; ++i) dst[i] = Over(TintPixel(src[i], tint), dst[i]);
}

SIMD_KERNEL void FillSpan(uint32_t* dst, size_t n, uint32_t color) {
  if ((color >> 24) == 255) {
    for (size_t i = 0; i < n; ++i) dst[i] = color;
    return;
  }
  if ((color >> 24) == 0) return;
  // The colour is constant, so its inverse alpha is too. With alpha and red 128 over white, red
  // becomes 128 + 127 = 255; a premultiplied colour cannot carry into the next channel.
  uint32_t inverse = 255 - (color >> 24);
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk)
    for (size_t k = 0; k < Chunk; ++k) dst[i + k] = color + ScalePixel(dst[i + k], inverse);
  for (; i < n; ++i) dst[i] = color + ScalePixel(dst[i], inverse);
}

// Weight 0 yields `a` and 256 yields `b`; at w = 64, channels 100 and 200 give (100 * 192 + 200 *
// 64) / 256 = 125. dst must overlap neither input.
SIMD_KERNEL void LerpSpan(uint32_t* __restrict dst, const uint32_t* a, const uint32_t* b, size_t n, uint32_t w) {
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk)
    for (size_t k = 0; k < Chunk; ++k) dst[i + k] = LerpPixel(a[i + k], b[i + k], w);
  for (; i < n; ++i) dst[i] = LerpPixel(a[i], b[i], w);
}

namespace {

SIMD_INLINE uint32_t PremultiplyPixel(uint32_t p) {
  uint32_t a = p >> 24;
  // ScalePixel scales the alpha by itself as well, turning 128 into 64, so that byte is masked off
  // and the original put back.
  return (ScalePixel(p, a) & 0x00ffffffu) | a << 24;
}

// The pointers carry no __restrict because the in-place PremultiplySpan passes the same buffer
// twice.
SIMD_INLINE void PremultiplyRun(uint32_t* dst, const uint32_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = PremultiplyPixel(src[i]);
}

}  // namespace

SIMD_KERNEL void PremultiplySpan(uint32_t* pixels, size_t n) { PremultiplyRun(pixels, pixels, n); }

SIMD_KERNEL void PremultiplySpan(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n) {
  PremultiplyRun(dst, src, n);
}

SIMD_KERNEL AlphaRuns MeasureAlphaRuns(const uint32_t* row, size_t n) {
  // Wide chunks first, split into chunks only where they mix alpha, so the scan stays cheap next
  // to premultiplying; then the bounds and the run are refined pixel by pixel at their ends.
  constexpr size_t Wide = 4 * Chunk;
  // first = n with last = 0 stands for "nothing visible yet".
  size_t first = n, last = 0, runStart = 0, bestStart = 0, bestEnd = 0;
  bool inRun = false;
  // Pieces must arrive left to right without gaps, as neighbouring opaque ones are joined into one
  // run.
  auto account = [&](size_t start, size_t end, uint32_t any, uint32_t all) {
    if (any != 0) {
      first = std::min(first, start);
      last = end;
    }
    if (all != 255) {
      inRun = false;
      return;
    }
    if (!inRun) runStart = start;
    inRun = true;
    // Strictly longer, so the leftmost of equal runs is kept.
    if (end - runStart > bestEnd - bestStart) {
      bestStart = runStart;
      bestEnd = end;
    }
  };
  size_t i = 0;
  for (; i + Wide <= n; i += Wide) {
    uint32_t o = 0, a = 0xffffffffu;
    for (size_t k = 0; k < Wide; ++k) {
      o |= row[i + k];
      a &= row[i + k];
    }
    if (o >> 24 == 0 || a >> 24 == 255) {
      account(i, i + Wide, o >> 24, a >> 24);
      continue;
    }
    for (size_t k = i; k < i + Wide; k += Chunk) {
      uint32_t any, all;
      ChunkAlpha(row + k, any, all);
      account(k, k + Chunk, any, all);
    }
  }
  // A single pixel's alpha serves as both its OR and its AND.
  for (; i < n; ++i) account(i, i + 1, row[i] >> 24, row[i] >> 24);
  // Chunks gave only coarse edges. In a row of 40 with just pixels 3 to 20 opaque, the scan leaves
  // bounds 0 to 24 and run 8 to 16; the loops below tighten both to 3 and 21. An empty run is not
  // extended.
  auto alpha = [row](size_t x) { return row[x] >> 24; };
  while (first < last && alpha(first) == 0) ++first;
  while (last > first && alpha(last - 1) == 0) --last;
  while (bestStart < bestEnd && bestStart > 0 && alpha(bestStart - 1) == 255) --bestStart;
  while (bestStart < bestEnd && bestEnd < n && alpha(bestEnd) == 255) ++bestEnd;
  if (first >= last) first = last = 0;
  return {int(first), int(last), int(bestStart), int(bestEnd)};
}

void UnpremultiplySpan(uint32_t* pixels, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t p = pixels[i];
    uint32_t a = p >> 24;
    // Avoids dividing by zero; without alpha there is no colour to recover.
    if (a == 0) {
      pixels[i] = 0;
      continue;
    }
    if (a == 255) continue;
    // Half of `a` rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The clamp
    // stops a channel larger than its alpha from spilling into its neighbour.
    auto channel = [&](int shift) { return std::min<uint32_t>(255, ((p >> shift & 0xff) * 255 + a / 2) / a); };
    pixels[i] = channel(0) | channel(8) << 8 | channel(16) << 16 | a << 24;
  }
}
