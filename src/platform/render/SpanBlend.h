// SpanBlend: the per-pixel kernels of the software renderer. They work on runs of packed RGBA8
// pixels (Rgba::Pack) in fixed-size chunks so the compiler vectorises them at -O2, and skip
// chunks whose source is fully transparent. The three source-over kernels that carry most of a
// frame (BlendSpan, BlendSpanAlpha, BlendMaskSpan) also come written in SSE2 and AVX2
// (SpanBlendSimd.cpp), run by the best level the CPU has; their plain C++ form serves other
// targets and is the oracle the vector forms must match to the byte.
//
// All colours handed to these kernels are premultiplied; results are premultiplied.
#pragma once

#include "platform/render/SimdClones.h"

#include <cstddef>
#include <cstdint>

// p * f / 255 on all four channels at once, rounded; f in 0..255.
SIMD_INLINE uint32_t ScalePixel(uint32_t p, uint32_t f) {
  uint32_t rb = (p & 0xff00ffu) * f + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  uint32_t ag = ((p >> 8) & 0xff00ffu) * f + 0x800080u;
  ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Premultiplied source-over: s + d * (1 - sa).
SIMD_INLINE uint32_t Over(uint32_t s, uint32_t d) { return s + ScalePixel(d, 255 - (s >> 24)); }

// (p0 * (256 - w) + p1 * w) / 256 on all channels; w in 0..256.
SIMD_INLINE uint32_t LerpPixel(uint32_t p0, uint32_t p1, uint32_t w) {
  uint32_t iw = 256 - w;
  uint32_t rb = (((p0 & 0xff00ffu) * iw + (p1 & 0xff00ffu) * w) >> 8) & 0xff00ffu;
  uint32_t ag = (((p0 >> 8) & 0xff00ffu) * iw + ((p1 >> 8) & 0xff00ffu) * w) & 0xff00ff00u;
  return rb | ag;
}

// dst = src over dst.
void BlendSpan(uint32_t* dst, const uint32_t* src, size_t n);
// dst = (src * alpha / 255) over dst; the tint of a white colour.
void BlendSpanAlpha(uint32_t* dst, const uint32_t* src, size_t n, uint32_t alpha);
// dst = (src * tint / 255, per channel) over dst; `tint` premultiplied.
void BlendSpanTinted(uint32_t* dst, const uint32_t* src, size_t n, uint32_t tint);
// dst = color over dst.
void FillSpan(uint32_t* dst, size_t n, uint32_t color);
// dst = (color * coverage / 255) over dst: glyph and shape masks.
void BlendMaskSpan(uint32_t* dst, const uint8_t* coverage, size_t n, uint32_t color);

// The source-over kernels of one instruction set.
enum class SimdLevel { Plain, Sse2, Avx2 };
struct BlendKernels {
  void (*blend)(uint32_t* dst, const uint32_t* src, size_t n);
  void (*blendAlpha)(uint32_t* dst, const uint32_t* src, size_t n, uint32_t alpha);
  void (*blendMask)(uint32_t* dst, const uint8_t* coverage, size_t n, uint32_t color);
};
// The kernels of `level`, or null when this build or this CPU has none of that level.
const BlendKernels* BlendKernelsOf(SimdLevel level);
// The vector forms alone (SpanBlendSimd.cpp); null for Plain.
const BlendKernels* VectorBlendKernels(SimdLevel level);

// dst = LerpPixel(a, b, w) for the whole run: the vertical pass of bilinear scaling.
void LerpSpan(uint32_t* dst, const uint32_t* a, const uint32_t* b, size_t n, uint32_t w);

void PremultiplySpan(uint32_t* pixels, size_t n);
// dst = src premultiplied; the buffers must not overlap.
void PremultiplySpan(uint32_t* dst, const uint32_t* src, size_t n);
void UnpremultiplySpan(uint32_t* pixels, size_t n);

// Where a row of premultiplied pixels is empty or solid: pixels outside [first, last) have alpha
// 0, pixels inside [opaqueFirst, opaqueLast) alpha 255. Either range may be empty (first == last).
struct AlphaRuns {
  int first = 0, last = 0;
  int opaqueFirst = 0, opaqueLast = 0;
  bool operator==(const AlphaRuns&) const = default;
};
// The bounds of the row, exact, and a long opaque run in it: the longest of those that hold a
// whole aligned chunk of 8 pixels (a shorter run may be missed), extended to its exact ends.
AlphaRuns MeasureAlphaRuns(const uint32_t* row, size_t n);
