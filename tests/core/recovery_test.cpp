// The fast seed recovery must give exactly what the plain scans give, in the
// same order, twins included.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/methods.h"
#include "core/prng.h"

namespace {

// Plain scan over the low 16 bits (and top bit) of the first or second seed.
std::vector<uint32_t> Scan(uint32_t v1, uint32_t m1, uint32_t v2, uint32_t m2, int gap, ScanOrder order) {
  std::vector<uint32_t> out;
  const uint32_t fixedHi = order == ScanOrder::First ? v1 : v2;
  const uint32_t fixedMask = order == ScanOrder::First ? m1 : m2;
  for (uint32_t j = 0; j <= 0xFFFF; ++j) {
    for (uint32_t k = 0; k < (fixedMask == 0xFFFF ? 1u : 2u); ++k) {
      const uint32_t t = ((fixedHi & fixedMask) << 16) | (k << 31) | j;
      const uint32_t s = order == ScanOrder::First ? t : Retreat(t, gap);
      const uint32_t u = Advance(s, gap);
      if (((s >> 16) & m1) == (v1 & m1) && ((u >> 16) & m2) == (v2 & m2)) out.push_back(s);
    }
  }
  return out;
}

}  // namespace

TEST(Recovery, SeedsFromIvsEqualsTheScan) {
  std::mt19937 rng(42);
  uint32_t fast[100], slow[100];
  for (int n = 0; n < 300; ++n) {
    const uint32_t c = n < 4 ? (n == 0 ? 0u : n == 1 ? 0x3FFFFFFFu : n == 2 ? 0x7FFFu : 0x3FFF8000u)
                             : rng() & 0x3FFFFFFF;
    const int a = SeedsFromIVs(c, fast);
    const int b = SeedsFromIVsLiteral(c, slow);
    ASSERT_EQ(a, b) << std::hex << c;
    for (int i = 0; i < a; ++i) EXPECT_EQ(fast[i], slow[i]) << std::hex << c << " #" << i;
  }
}

TEST(Recovery, SeedsFromDrawsEqualsTheScanForEveryMaskGapAndOrder) {
  std::mt19937 rng(7);
  uint32_t out[kMaxDrawPairSeeds];
  for (int n = 0; n < 8; ++n) {
    for (uint32_t m1 : {0xFFFFu, 0x7FFFu}) {
      for (uint32_t m2 : {0xFFFFu, 0x7FFFu}) {
        for (int gap : {1, 2, 3, 5}) {
          for (ScanOrder order : {ScanOrder::First, ScanOrder::Second}) {
            // Half the cases are draws that occur, so results are not all empty.
            uint32_t v1, v2;
            if (n % 2 == 0) {
              const uint32_t s = rng();
              v1 = s >> 16;
              v2 = Advance(s, gap) >> 16;
            } else {
              v1 = rng() & 0xFFFF;
              v2 = rng() & 0xFFFF;
            }
            const std::vector<uint32_t> want = Scan(v1, m1, v2, m2, gap, order);
            const int got = SeedsFromDraws(v1, m1, v2, m2, gap, order, out);
            ASSERT_EQ(got, static_cast<int>(want.size()));
            for (int i = 0; i < got; ++i) EXPECT_EQ(out[i], want[i]);
          }
        }
      }
    }
  }
}

TEST(Recovery, IdentifyMethodEqualsTheScan) {
  std::mt19937 rng(11);
  for (int n = 0; n < 400; ++n) {
    uint32_t pid, w1, w2;
    if (n % 2 == 0) {  // creatures the layouts make
      const Generated g = GenerateForward(rng(), static_cast<GenMethod>(n / 2 % kGenMethodCount));
      pid = g.pid;
      w1 = g.ivComposite & 0x7FFF;
      w2 = g.ivComposite >> 15;
    } else {
      pid = rng();
      w1 = rng() & 0x7FFF;
      w2 = rng() & 0x7FFF;
    }
    EXPECT_EQ(IdentifyMethod(pid, w1, w2), IdentifyMethodLiteral(pid, w1, w2)) << std::hex << pid;
  }
}
