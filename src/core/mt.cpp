#include "core/mt.h"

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

constexpr size_t kLanes = kMtLanes;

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

// Start words first..last + 1 of each lane are kept in low; words
// first + 397..last + 397 are twisted with them into the outputs as the chain
// reaches them.
__attribute__((target_clones("avx2", "default"))) void OutputsAtBlock(const uint32_t* seeds, int first, int last,
                                                                      uint32_t* out) {
  uint32_t x[kLanes], low[kMtFreshOutputs + 1][kLanes];
  for (size_t l = 0; l < kLanes; ++l) x[l] = seeds[l];
  const uint32_t keepFrom = static_cast<uint32_t>(first), keepTo = static_cast<uint32_t>(last) + 1;
  const uint32_t outFrom = keepFrom + 397, outTo = keepTo + 396;
  uint32_t i = 1;
  if (keepFrom == 0)
    for (size_t l = 0; l < kLanes; ++l) low[0][l] = x[l];
  for (; i < keepFrom; ++i)
    for (size_t l = 0; l < kLanes; ++l) x[l] = MtInitStep(x[l], i);
  for (; i <= keepTo; ++i) {
    for (size_t l = 0; l < kLanes; ++l) x[l] = MtInitStep(x[l], i);
    for (size_t l = 0; l < kLanes; ++l) low[i - keepFrom][l] = x[l];
  }
  for (; i < outFrom; ++i)
    for (size_t l = 0; l < kLanes; ++l) x[l] = MtInitStep(x[l], i);
  for (; i <= outTo; ++i) {
    for (size_t l = 0; l < kLanes; ++l) x[l] = MtInitStep(x[l], i);
    const uint32_t* a = low[i - outFrom];
    const uint32_t* b = low[i - outFrom + 1];
    uint32_t* o = out + (i - outFrom) * kLanes;
    for (size_t l = 0; l < kLanes; ++l) o[l] = MtTemper(MtTwist(a[l], b[l], x[l]));
  }
}

}  // namespace

void MtOutputsAt(const uint32_t* seeds, int first, int last, uint32_t* out) {
  if (first < 0 || last < first || last >= kMtFreshOutputs) return;
  OutputsAtBlock(seeds, first, last, out);
}

void MtOutputsAtPlain(const uint32_t* seeds, int first, int last, uint32_t* out) {
  for (size_t l = 0; l < kMtLanes; ++l) {
    std::mt19937 mt(seeds[l]);
    mt.discard(static_cast<unsigned long long>(first));
    for (int k = first; k <= last; ++k)
      out[static_cast<size_t>(k - first) * kMtLanes + l] = static_cast<uint32_t>(mt());
  }
}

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
