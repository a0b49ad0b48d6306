#include "core/prng.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

uint32_t LandSlotOf(uint32_t draw) {
  const uint32_t p = draw / 656;
  if (p < 20) return 0;
  if (p < 40) return 1;
  if (p < 50) return 2;
  if (p < 60) return 3;
  if (p < 70) return 4;
  if (p < 80) return 5;
  if (p < 85) return 6;
  if (p < 90) return 7;
  if (p < 94) return 8;
  if (p < 98) return 9;
  if (p < 99) return 10;
  return 11;
}

uint32_t WaterSlotOf(uint32_t draw) {
  const uint32_t p = draw / 656;
  if (p < 60) return 0;
  if (p < 90) return 1;
  if (p < 95) return 2;
  if (p < 99) return 3;
  return 4;
}

uint32_t cPRNG::DrawNature(uint16_t natureCode) {
  if (natureCode == 254) return 254;
  if (natureCode == 255) return Draw() / 0x0A3E;
  if (Draw() < 0x8000) return natureCode;
  return Draw() / 0x0A3E;
}

uint32_t JumpAhead(uint32_t seed, uint32_t n) {
  uint32_t mul = kMul, add = kAdd;
  while (n != 0) {
    if (n & 1) seed = seed * mul + add;
    add = add * mul + add;
    mul = mul * mul;
    n >>= 1;
  }
  return seed;
}

uint32_t cPRNG::DrawPID(uint16_t nature, int32_t skip) {
  if (nature == 254) {
    // The discarded draws are jumped over: a count of billions costs no more
    // than a small one.
    if (skip > 0) {
      seed = JumpAhead(seed, static_cast<uint32_t>(skip));
      drawCount = static_cast<int32_t>(static_cast<uint32_t>(drawCount) + static_cast<uint32_t>(skip));
    }
    uint32_t low = Draw();
    uint32_t high = Draw();
    return (high << 16) | low;
  }
  for (;;) {
    uint32_t low = Draw();
    uint32_t high = Draw();
    uint32_t pid = (high << 16) | low;
    if (pid % 25 == nature) return pid;
  }
}

uint32_t cPRNG::DrawLandSlot() { return LandSlotOf(Draw()); }
uint32_t cPRNG::DrawWaterSlot() { return WaterSlotOf(Draw()); }

int SeedsFromIVsLiteral(uint32_t ivComposite, uint32_t* out) {
  const uint32_t L = ivComposite & 0x7FFF;
  const uint32_t H = (ivComposite >> 15) & 0x7FFF;
  int n = 0;
  for (uint32_t j = 0; j <= 0xFFFF; ++j) {
    for (uint32_t k = 0; k < 2; ++k) {
      const uint32_t t = (k << 31) | (H << 16) | j;
      const uint32_t s = PrevSeed(t);
      for (uint32_t l = 0; l < 2; ++l) {
        if ((s & 0xFFFF0000u) == ((l << 31) | (L << 16))) out[n++] = PrevSeed(s);
      }
    }
  }
  return n;
}

int SeedsFromIVs(uint32_t ivComposite, uint32_t* out) {
  uint32_t seeds[kMaxDrawPairSeeds];
  // The seed of the first IV draw, then the one before it.
  const int n = SeedsFromDraws(ivComposite & 0x7FFF, 0x7FFF, (ivComposite >> 15) & 0x7FFF, 0x7FFF, 1,
                               ScanOrder::Second, seeds);
  for (int i = 0; i < n; ++i) out[i] = PrevSeed(seeds[i]);
  return n;
}

std::string FindTimeSeedBefore(uint32_t seed, uint32_t lowMin, uint32_t lowMax, int32_t limit, bool evenOnly) {
  for (int32_t i = 0; i < limit; ++i) {
    const bool pass = (!evenOnly || i % 2 == 0) && ((seed >> 16) & 0xFF) <= 23 && (seed & 0xFFFF) >= lowMin &&
                      (seed & 0xFFFF) <= lowMax;
    if (pass) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "% 7d回前の0x%08X ", i, seed);
      return buf;
    }
    seed = PrevSeed(seed);
  }
  return "  見つかりませんでした  ";
}

namespace {

// For a multiplier A: the 65,536 values x sorted by the upper half of A*x, so
// that the x with A*x in a window of width 2^16 are read from two buckets.
struct MulTable {
  uint32_t mul = 0;
  std::vector<uint32_t> start;  // 65,537 bucket starts
  std::vector<uint16_t> xs;     // 65,536 values of x
};

std::unique_ptr<MulTable> BuildTable(uint32_t mul) {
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

constexpr int kMaxGap = 32;

const MulTable& TableForGap(int gap) {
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

}  // namespace

int SeedsFromDraws(uint32_t value1, uint32_t mask1, uint32_t value2, uint32_t mask2, int gap, ScanOrder order,
                   uint32_t* out) {
  if (gap < 1 || gap > kMaxGap) return 0;
  const MulTable& t = TableForGap(gap);
  // Advance(s, gap) = A*s + B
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
