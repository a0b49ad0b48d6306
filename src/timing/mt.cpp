#include "timing/mt.h"

#include <random>

void MtFirstOutputs(uint32_t seed, uint32_t* out, int n) {
  if (n <= 0) return;
  if (n > kMtMaxFirstOutputs) n = kMtMaxFirstOutputs;
  // Start words 0 to 397 + n - 1.
  uint32_t w[397 + kMtMaxFirstOutputs];
  const int words = 397 + n;
  w[0] = seed;
  for (int i = 1; i < words; ++i) w[i] = MtInitStep(w[i - 1], static_cast<uint32_t>(i));
  for (int k = 0; k < n; ++k) out[k] = MtTemper(MtTwist(w[k], w[k + 1], w[k + 397]));
}

namespace {

constexpr size_t kLanes = 16;

// One block of kLanes seeds: the start chain runs for every lane at once and
// keeps words 1, 2 and 398 of each.
__attribute__((target_clones("avx2", "default"))) void SecondOutputBlock(const uint32_t* seeds, uint32_t* out) {
  uint32_t x[kLanes], w1[kLanes], w2[kLanes];
  for (size_t l = 0; l < kLanes; ++l) x[l] = MtInitStep(seeds[l], 1);
  for (size_t l = 0; l < kLanes; ++l) w1[l] = x[l];
  for (size_t l = 0; l < kLanes; ++l) x[l] = MtInitStep(x[l], 2);
  for (size_t l = 0; l < kLanes; ++l) w2[l] = x[l];
  for (uint32_t i = 3; i <= 398; ++i) {
    for (size_t l = 0; l < kLanes; ++l) x[l] = kMtInitMul * (x[l] ^ (x[l] >> 30)) + i;
  }
  for (size_t l = 0; l < kLanes; ++l) {
    const uint32_t y = (w1[l] & 0x80000000u) | (w2[l] & 0x7FFFFFFFu);
    uint32_t t = x[l] ^ (y >> 1) ^ ((0u - (w2[l] & 1u)) & 0x9908B0DFu);
    t ^= t >> 11;
    t ^= (t << 7) & 0x9D2C5680u;
    t ^= (t << 15) & 0xEFC60000u;
    t ^= t >> 18;
    out[l] = t;
  }
}

}  // namespace

void MtSecondOutputs(const uint32_t* seeds, uint32_t* out, size_t n) {
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) SecondOutputBlock(seeds + i, out + i);
  if (i < n) {
    uint32_t s[kLanes] = {}, o[kLanes];
    for (size_t l = 0; l < n - i; ++l) s[l] = seeds[i + l];
    SecondOutputBlock(s, o);
    for (size_t l = 0; l < n - i; ++l) out[i + l] = o[l];
  }
}

void MtSecondOutputsPlain(const uint32_t* seeds, uint32_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    std::mt19937 mt(seeds[i]);
    mt();
    out[i] = static_cast<uint32_t>(mt());
  }
}
