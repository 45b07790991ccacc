// SpanBlendSimd: the source-over kernels in SSE2 (the x86-64 baseline, four pixels a register)
// and AVX2 (eight), for partly transparent pictures, faded pictures and glyph masks. A
// WebAssembly build with vector instructions (-msimd128 -msse2) runs the SSE2 kernels through
// the compiler's SSE2 headers, which map them onto WebAssembly's 128-bit vectors. They keep
// the plain kernels' arithmetic exactly: channels widened to 16 bits, c * f + 128, then
// (t + (t >> 8)) >> 8, the scaled destination added to the source as whole 32-bit pixels, and
// the same 8-pixel chunks skipped or copied, so every result is the plain one to the byte.
#include "platform/render/SpanBlend.h"

#if (defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))) || defined(__wasm_simd128__)

#if defined(__x86_64__)
#include <immintrin.h>
#else
#include <emmintrin.h>
#endif

#include <cstring>

namespace {

constexpr size_t Chunk = 8;
constexpr uint32_t AlphaMask = 0xff000000u;

// The remainder of a span, one pixel at a time, as the plain kernels do it.
void OverTail(uint32_t* dst, const uint32_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = Over(src[i], dst[i]);
}

void OverTailAlpha(uint32_t* dst, const uint32_t* src, size_t n, uint32_t alpha) {
  for (size_t i = 0; i < n; ++i) dst[i] = Over(ScalePixel(src[i], alpha), dst[i]);
}

void OverTailMask(uint32_t* dst, const uint8_t* coverage, size_t n, uint32_t color) {
  for (size_t i = 0; i < n; ++i) dst[i] = Over(ScalePixel(color, coverage[i]), dst[i]);
}

uint64_t LoadCoverage(const uint8_t* coverage) {
  uint64_t bytes;
  std::memcpy(&bytes, coverage, sizeof bytes);
  return bytes;
}

// The coverage bytes i..n-1 (fewer than eight) in the low bytes, the rest zero. A span of a
// chunk or more reads the eight bytes that end it and shifts, which a small copy would make a
// stall on the store it waits for.
uint64_t TailCoverage(const uint8_t* coverage, size_t i, size_t n) {
  const size_t count = n - i;
  if (n >= Chunk) return LoadCoverage(coverage + n - Chunk) >> (8 * (Chunk - count));
  uint64_t bytes = 0;
  for (size_t k = 0; k < count; ++k) bytes |= uint64_t(coverage[i + k]) << (8 * k);
  return bytes;
}

// ---- SSE2: two pixels per register of 16-bit channels --------------------------------------

// t * f / 255 rounded, per lane, for t = c * f already multiplied.
inline __m128i Div255(__m128i t) {
  t = _mm_add_epi16(t, _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// 255 - alpha of both pixels, each spread over its four channels.
inline __m128i InverseAlpha(__m128i wide) {
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff);
  return _mm_sub_epi16(_mm_set1_epi16(255), alpha);
}

// Four premultiplied pixels `s` (given widened as sLow, sHigh) over `d`.
inline __m128i OverWide(__m128i s, __m128i sLow, __m128i sHigh, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), InverseAlpha(sLow)));
  const __m128i high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), InverseAlpha(sHigh)));
  return _mm_add_epi32(s, _mm_packus_epi16(low, high));
}

inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  return OverWide(s, _mm_unpacklo_epi8(s, zero), _mm_unpackhi_epi8(s, zero), d);
}

// Four pixels scaled by per-channel factors (widened as fLow, fHigh), then over `d`.
inline __m128i ScaledOver4(__m128i s, __m128i fLow, __m128i fHigh, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), fLow));
  const __m128i high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), fHigh));
  return OverWide(_mm_packus_epi16(low, high), low, high, d);
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The alpha bytes of eight pixels: any set, and all 255.
inline void ChunkAlpha(__m128i a, __m128i b, bool& any, bool& all) {
  const __m128i mask = _mm_set1_epi32(int(AlphaMask));
  const __m128i alphas = _mm_or_si128(_mm_and_si128(a, mask), _mm_and_si128(b, mask));
  any = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) != 0xffff;
  const __m128i both = _mm_and_si128(_mm_and_si128(a, b), mask);
  all = _mm_movemask_epi8(_mm_cmpeq_epi32(both, mask)) == 0xffff;
}

void BlendSpanSse2(uint32_t* dst, const uint32_t* src, size_t n) {
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    const __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
    bool any, all;
    ChunkAlpha(s0, s1, any, all);
    if (!any) continue;
    if (all) {
      Store4(dst + i, s0);
      Store4(dst + i + 4, s1);
      continue;
    }
    Store4(dst + i, Over4(s0, Load4(dst + i)));
    Store4(dst + i + 4, Over4(s1, Load4(dst + i + 4)));
  }
  OverTail(dst + i, src + i, n - i);
}

void BlendSpanAlphaSse2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t alpha) {
  if (alpha >= 255) {
    BlendSpanSse2(dst, src, n);
    return;
  }
  const __m128i factor = _mm_set1_epi16(short(alpha));
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    const __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
    bool any, all;
    ChunkAlpha(s0, s1, any, all);
    if (!any) continue;
    Store4(dst + i, ScaledOver4(s0, factor, factor, Load4(dst + i)));
    Store4(dst + i + 4, ScaledOver4(s1, factor, factor, Load4(dst + i + 4)));
  }
  OverTailAlpha(dst + i, src + i, n - i, alpha);
}

// Four coverage bytes, each spread over the four channels of its pixel, widened.
inline void WidenCoverage(const uint8_t* coverage, __m128i& low, __m128i& high) {
  int32_t four;
  std::memcpy(&four, coverage, sizeof four);
  __m128i bytes = _mm_cvtsi32_si128(four);
  bytes = _mm_unpacklo_epi8(bytes, bytes);
  bytes = _mm_unpacklo_epi16(bytes, bytes);
  low = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
  high = _mm_unpackhi_epi8(bytes, _mm_setzero_si128());
}

void BlendMaskSpanSse2(uint32_t* dst, const uint8_t* coverage, size_t n, uint32_t color) {
  const bool opaque = (color >> 24) == 255;
  const __m128i solid = _mm_set1_epi32(int(color));
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    const uint64_t bytes = LoadCoverage(coverage + i);
    if (bytes == 0) continue;
    if (bytes == ~uint64_t(0) && opaque) {
      Store4(dst + i, solid);
      Store4(dst + i + 4, solid);
      continue;
    }
    for (size_t k = 0; k < Chunk; k += 4) {
      __m128i low, high;
      WidenCoverage(coverage + i + k, low, high);
      Store4(dst + i + k, ScaledOver4(solid, low, high, Load4(dst + i + k)));
    }
  }
  OverTailMask(dst + i, coverage + i, n - i, color);
}

#if defined(__x86_64__)
// ---- AVX2: the same with eight pixels a register (four per 128-bit lane) -------------------

#define AVX2 __attribute__((target("avx2")))

AVX2 inline __m256i Div255x8(__m256i t) {
  t = _mm256_add_epi16(t, _mm256_set1_epi16(0x80));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

AVX2 inline __m256i InverseAlphaX8(__m256i wide) {
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, 0xff), 0xff);
  return _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
}

AVX2 inline __m256i OverWideX8(__m256i s, __m256i sLow, __m256i sHigh, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = Div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), InverseAlphaX8(sLow)));
  const __m256i high = Div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), InverseAlphaX8(sHigh)));
  return _mm256_add_epi32(s, _mm256_packus_epi16(low, high));
}

AVX2 inline __m256i Over8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  return OverWideX8(s, _mm256_unpacklo_epi8(s, zero), _mm256_unpackhi_epi8(s, zero), d);
}

AVX2 inline __m256i ScaledOver8(__m256i s, __m256i fLow, __m256i fHigh, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = Div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), fLow));
  const __m256i high = Div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), fHigh));
  return OverWideX8(_mm256_packus_epi16(low, high), low, high, d);
}

AVX2 inline __m256i Load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2 inline void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// The remainder of a span (fewer than eight pixels) in one register: the lanes past its end
// are neither read nor written.
AVX2 inline __m256i TailLanes(size_t n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(int(n)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
AVX2 inline __m256i LoadTail(const uint32_t* p, __m256i lanes) {
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
}
AVX2 inline void StoreTail(uint32_t* p, __m256i lanes, __m256i v) {
  _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, v);
}

AVX2 inline void ChunkAlphaX8(__m256i s, bool& any, bool& all) {
  const __m256i mask = _mm256_set1_epi32(int(AlphaMask));
  const __m256i alphas = _mm256_and_si256(s, mask);
  any = !_mm256_testz_si256(s, mask);
  all = _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, mask)) == -1;
}

AVX2 void BlendSpanAvx2(uint32_t* dst, const uint32_t* src, size_t n) {
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    const __m256i s = Load8(src + i);
    bool any, all;
    ChunkAlphaX8(s, any, all);
    if (!any) continue;
    Store8(dst + i, all ? s : Over8(s, Load8(dst + i)));
  }
  if (i == n) return;
  const __m256i lanes = TailLanes(n - i);
  StoreTail(dst + i, lanes, Over8(LoadTail(src + i, lanes), LoadTail(dst + i, lanes)));
}

AVX2 void BlendSpanAlphaAvx2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t alpha) {
  if (alpha >= 255) {
    BlendSpanAvx2(dst, src, n);
    return;
  }
  const __m256i factor = _mm256_set1_epi16(short(alpha));
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    const __m256i s = Load8(src + i);
    bool any, all;
    ChunkAlphaX8(s, any, all);
    if (any) Store8(dst + i, ScaledOver8(s, factor, factor, Load8(dst + i)));
  }
  if (i == n) return;
  const __m256i lanes = TailLanes(n - i);
  StoreTail(dst + i, lanes, ScaledOver8(LoadTail(src + i, lanes), factor, factor, LoadTail(dst + i, lanes)));
}

// Eight coverage bytes, each spread over the four channels of its pixel, widened in the order
// the pixel registers unpack in.
AVX2 inline void WidenCoverageX8(uint64_t bytes, __m256i& low, __m256i& high) {
  const __m256i spread =
      _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(bytes))), _mm256_set1_epi32(0x01010101));
  low = _mm256_unpacklo_epi8(spread, _mm256_setzero_si256());
  high = _mm256_unpackhi_epi8(spread, _mm256_setzero_si256());
}

AVX2 void BlendMaskSpanAvx2(uint32_t* dst, const uint8_t* coverage, size_t n, uint32_t color) {
  const bool opaque = (color >> 24) == 255;
  const __m256i solid = _mm256_set1_epi32(int(color));
  size_t i = 0;
  for (; i + Chunk <= n; i += Chunk) {
    const uint64_t bytes = LoadCoverage(coverage + i);
    if (bytes == 0) continue;
    if (bytes == ~uint64_t(0) && opaque) {
      Store8(dst + i, solid);
      continue;
    }
    __m256i low, high;
    WidenCoverageX8(bytes, low, high);
    Store8(dst + i, ScaledOver8(solid, low, high, Load8(dst + i)));
  }
  if (i == n) return;
  const uint64_t bytes = TailCoverage(coverage, i, n);
  if (bytes == 0) return;
  const __m256i lanes = TailLanes(n - i);
  __m256i low, high;
  WidenCoverageX8(bytes, low, high);
  StoreTail(dst + i, lanes, ScaledOver8(solid, low, high, LoadTail(dst + i, lanes)));
}

#undef AVX2

constexpr BlendKernels avx2Kernels{BlendSpanAvx2, BlendSpanAlphaAvx2, BlendMaskSpanAvx2};
#endif

constexpr BlendKernels sse2Kernels{BlendSpanSse2, BlendSpanAlphaSse2, BlendMaskSpanSse2};

}  // namespace

const BlendKernels* VectorBlendKernels(SimdLevel level) {
  if (level == SimdLevel::Sse2) return &sse2Kernels;
#if defined(__x86_64__)
  if (level == SimdLevel::Avx2 && __builtin_cpu_supports("avx2")) return &avx2Kernels;
#endif
  return nullptr;
}

#else

const BlendKernels* VectorBlendKernels(SimdLevel) { return nullptr; }

#endif
