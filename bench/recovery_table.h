#pragma once
// The earlier table-driven seed recovery, kept for the benchmark to measure the
// arithmetic solution against: per gap, the 65,536 values x sorted by the upper
// half of A*x (256 KB of bucket starts plus 128 KB of values).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/prng.h"

namespace table_recovery {

struct MulTable {
  uint32_t mul = 0;
  std::vector<uint32_t> start;  // 65,537 bucket starts
  std::vector<uint16_t> xs;     // 65,536 values of x
};

inline std::unique_ptr<MulTable> BuildTable(uint32_t mul) {
  auto t = std::make_unique<MulTable>();
  t->mul = mul;
  t->start.assign(65537, 0);
  t->xs.resize(65536);
  for (uint32_t x = 0; x < 65536; ++x) ++t->start[((mul * x) >> 16) + 1];
  for (uint32_t b = 0; b < 65536; ++b) t->start[b + 1] += t->start[b];
  std::vector<uint32_t> fill(t->start.begin(), t->start.end() - 1);
  for (uint32_t x = 0; x < 65536; ++x) t->xs[fill[(mul * x) >> 16]++] = static_cast<uint16_t>(x);
  return t;
}

inline constexpr int kMaxGap = 32;

inline const MulTable& TableForGap(int gap) {
  static std::array<std::unique_ptr<MulTable>, kMaxGap + 1> tables;
  static std::array<std::once_flag, kMaxGap + 1> once;
  std::call_once(once[gap], [gap] {
    uint32_t mul = 1;
    for (int i = 0; i < gap; ++i) mul *= kMul;
    tables[gap] = BuildTable(mul);
  });
  return *tables[gap];
}

// Appends every x in [0, 2^16) with (A*x - w) mod 2^32 < 2^16.
inline int SolveWindow(const MulTable& t, uint32_t w, uint32_t* xs) {
  int n = 0;
  const uint32_t b0 = w >> 16;
  for (uint32_t b : {b0, (b0 + 1) & 0xFFFF}) {
    for (uint32_t i = t.start[b]; i < t.start[b + 1]; ++i) {
      const uint32_t x = t.xs[i];
      if (t.mul * x - w < 0x10000u) xs[n++] = x;
    }
  }
  return n;
}

// Same contract as SeedsFromDraws.
inline int SeedsFromDrawsByTable(uint32_t value1, uint32_t mask1, uint32_t value2, uint32_t mask2, int gap,
                                 ScanOrder order, uint32_t* out) {
  if (gap < 1 || gap > kMaxGap) return 0;
  const MulTable& t = TableForGap(gap);
  uint32_t B = 0;
  for (int i = 0; i < gap; ++i) B = B * kMul + kAdd;
  const uint32_t A = t.mul;

  int n = 0;
  const uint32_t tops1 = mask1 == 0xFFFF ? 1 : 2;
  const uint32_t tops2 = mask2 == 0xFFFF ? 1 : 2;
  for (uint32_t k1 = 0; k1 < tops1; ++k1) {
    const uint32_t hi1 = (value1 & mask1) | (k1 << 15);
    const uint32_t base = hi1 << 16;
    const uint32_t next0 = A * base + B;
    for (uint32_t k2 = 0; k2 < tops2; ++k2) {
      const uint32_t hi2 = (value2 & mask2) | (k2 << 15);
      uint32_t xs[16];
      const int m = SolveWindow(t, (hi2 << 16) - next0, xs);
      for (int i = 0; i < m && n < kMaxDrawPairSeeds; ++i) out[n++] = base | xs[i];
    }
  }
  auto key = [&](uint32_t s) {
    const uint32_t v = order == ScanOrder::First ? s : A * s + B;
    return ((v & 0xFFFF) << 1) | (v >> 31);
  };
  std::sort(out, out + n, [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
  return n;
}

inline int SeedsFromIVsByTable(uint32_t ivComposite, uint32_t* out) {
  uint32_t seeds[kMaxDrawPairSeeds];
  const int n = SeedsFromDrawsByTable(ivComposite & 0x7FFF, 0x7FFF, (ivComposite >> 15) & 0x7FFF, 0x7FFF, 1,
                                      ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) out[i] = PrevSeed(seeds[i]);
  return n;
}

}  // namespace table_recovery
