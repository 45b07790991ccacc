// SimdClones: marks the pixel kernels that are compiled twice on x86-64 Linux, for AVX2 and for
// the baseline, with the loader picking the one the CPU runs (about three times faster where AVX2
// exists), and forces the small helpers they call inline so each clone vectorises them with its
// own instruction set. Elsewhere (WebAssembly, ARM, and clang, whose clones other files cannot
// link to) the kernels are compiled once; the source-over kernels have their own vector forms.
#pragma once

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
#define SIMD_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define SIMD_KERNEL
#endif

#if defined(__GNUC__)
#define SIMD_INLINE inline __attribute__((always_inline))
#else
#define SIMD_INLINE inline
#endif
