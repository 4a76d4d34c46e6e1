// Eight-pixel blocks for the fast kernels, written with the compiler's generic vector types
// (no intrinsics): the same code compiles to SSE2 and, in a second clone picked at run time
// on x86-64, to AVX2. Only the renderer's kernel files include this header.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// Generic vectors wider than the baseline target make the compiler note an ABI change for
// functions that pass them by value; these helpers are always inlined, so there is no ABI.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wpsabi"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Defining TOVA_SIMD_CLONES as empty on the command line builds the baseline code only (to
// test it on a machine that would pick the AVX2 clone). Clang (the fuzzing builds) refuses to
// inline these baseline helpers into an AVX2 clone, so it builds the baseline only.
#ifndef TOVA_SIMD_CLONES
#if defined(__x86_64__) && defined(__linux__) && defined(__has_attribute) && !defined(__clang__)
#if __has_attribute(target_clones)
#define TOVA_SIMD_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#endif
#ifndef TOVA_SIMD_CLONES
#define TOVA_SIMD_CLONES
#endif

#define TOVA_SIMD_INLINE inline __attribute__((always_inline))

namespace tova::platform::simd {

static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian words");

typedef uint8_t U8x32 __attribute__((vector_size(32)));
typedef uint8_t U8x8 __attribute__((vector_size(8)));
typedef uint32_t U32x8 __attribute__((vector_size(32)));
typedef uint16_t U16x32 __attribute__((vector_size(64)));

// Pixels per block.
constexpr int kBlock = 8;
constexpr uint32_t kAlphaByte = 0xFF000000u;

TOVA_SIMD_INLINE U32x8 Load(const uint8_t* p) {
  U32x8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
TOVA_SIMD_INLINE void Store(uint8_t* p, U32x8 v) { std::memcpy(p, &v, sizeof v); }

// Eight weights from eight bytes, each in all four bytes of its lane (as Spread gives them).
TOVA_SIMD_INLINE U32x8 LoadSpreadWeights(const uint8_t* p) {
  U8x8 v;
  std::memcpy(&v, p, sizeof v);
  return (U32x8)__builtin_shufflevector(v, v, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6,
                                        6, 6, 6, 7, 7, 7, 7);
}

TOVA_SIMD_INLINE U16x32 Widen(U32x8 v) { return __builtin_convertvector((U8x32)v, U16x32); }
TOVA_SIMD_INLINE U32x8 Narrow(U16x32 v) { return (U32x8) __builtin_convertvector(v, U8x32); }

// Rounded division by 255, exact for 0..65025 + 127 (see raster::Div255).
TOVA_SIMD_INLINE U16x32 Div255(U16x32 v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}
TOVA_SIMD_INLINE uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}
TOVA_SIMD_INLINE U32x8 Div255(U32x8 v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// The low byte of each lane copied into all four bytes.
TOVA_SIMD_INLINE U32x8 Spread(U32x8 w) {
  return (U32x8)__builtin_shufflevector((U8x32)w, (U8x32)w, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 16, 16,
                                        16, 16, 20, 20, 20, 20, 24, 24, 24, 24, 28, 28, 28, 28);
}

// The alpha byte of each pixel copied into all four bytes.
TOVA_SIMD_INLINE U32x8 SpreadAlpha(U32x8 p) {
  return (U32x8)__builtin_shufflevector((U8x32)p, (U8x32)p, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 19,
                                        19, 19, 19, 23, 23, 23, 23, 27, 27, 27, 27, 31, 31, 31, 31);
}

// s over d with weight w (the same 0..255 in every byte of a lane): colour bytes move toward
// s, the alpha byte toward 255.
TOVA_SIMD_INLINE U32x8 Mix(U32x8 s, U32x8 d, U32x8 w) {
  U16x32 a = Widen(w);
  U16x32 v = Widen(s | kAlphaByte) * a + Widen(d) * (255 - a);
  return Narrow(Div255(v));
}

// One pixel of a scalar tail: s over d with weight a (the formula of Mix).
TOVA_SIMD_INLINE void MixPixel(uint8_t* d, const uint8_t* s, uint32_t a) {
  for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(Div255(s[k] * a + d[k] * (255 - a)));
  d[3] = static_cast<uint8_t>(Div255(255 * a + d[3] * (255 - a)));
}

// Reads 8 bytes as one word (for quick all-zero / all-full tests on a block).
TOVA_SIMD_INLINE uint64_t Word(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Whether the alpha bytes of the 8 pixels at p are all 0 / all 255.
TOVA_SIMD_INLINE void AlphaExtremes(const uint8_t* p, bool& allZero, bool& allFull) {
  constexpr uint64_t kMask = 0xFF000000FF000000ull;
  uint64_t w0 = Word(p), w1 = Word(p + 8), w2 = Word(p + 16), w3 = Word(p + 24);
  allZero = ((w0 | w1 | w2 | w3) & kMask) == 0;
  allFull = ((w0 & w1 & w2 & w3) & kMask) == kMask;
}

}  // namespace tova::platform::simd
