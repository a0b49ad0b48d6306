#pragma once
// The Mersenne Twister MT19937 as the games seed it, cut down to what the
// timing tools read: the first few outputs of a freshly seeded generator.
//
// Output k (0-based) of a fresh generator is the tempered twist of the start
// words k, k + 1 and k + 397, so the first n outputs need only the start
// words 0 to 397 + n - 1 and no full 624-word start or twist.
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kMtInitMul = 1812433253u;

inline constexpr uint32_t MtInitStep(uint32_t prev, uint32_t i) { return kMtInitMul * (prev ^ (prev >> 30)) + i; }

inline constexpr uint32_t MtTemper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

// The twisted word from start words a (= k), b (= k + 1) and m (= k + 397).
inline constexpr uint32_t MtTwist(uint32_t a, uint32_t b, uint32_t m) {
  const uint32_t y = (a & 0x80000000u) | (b & 0x7FFFFFFFu);
  return m ^ (y >> 1) ^ ((b & 1u) ? 0x9908B0DFu : 0u);
}

// The first n outputs (n at most kMtMaxFirstOutputs) of a generator seeded
// with seed.
inline constexpr int kMtMaxFirstOutputs = 32;
void MtFirstOutputs(uint32_t seed, uint32_t* out, int n);

// The second output of generators seeded with seeds[0..n), written to
// out[0..n): many seeds side by side, as vector lanes.
void MtSecondOutputs(const uint32_t* seeds, uint32_t* out, size_t n);
// The same through std::mt19937, one full generator per seed (the reference).
void MtSecondOutputsPlain(const uint32_t* seeds, uint32_t* out, size_t n);

// Outputs 0 to kMtFreshOutputs - 1 read start words only (k + 397 < 624).
inline constexpr int kMtFreshOutputs = 227;
inline constexpr size_t kMtLanes = 16;
// The outputs at advances first..last (0 <= first <= last < kMtFreshOutputs)
// of kMtLanes generators seeded with seeds[0..kMtLanes), side by side:
// out[(k - first) * kMtLanes + lane]. Only start words 0 to last + 397 are
// made, and of them only those the outputs read are kept.
void MtOutputsAt(const uint32_t* seeds, int first, int last, uint32_t* out);
// The same through std::mt19937, one full generator per seed, for any
// advances (the reference, and the way past kMtFreshOutputs).
void MtOutputsAtPlain(const uint32_t* seeds, int first, int last, uint32_t* out);
