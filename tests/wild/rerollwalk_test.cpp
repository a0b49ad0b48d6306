// The re-roll walk in lanes against the walk written out pair by pair with
// plain divisions: the same hits in the same order on random walks, looks
// and limits, both with the processor's widest lanes and one walk at a time.
#include "wild/rerollwalk.h"

#include <gtest/gtest.h>

#include <random>

#include "core/divisors.h"
#include "core/prng.h"
#include "core/values.h"

namespace {

bool Admits(const WalkTest& test, uint32_t t) {
  const uint32_t p = DrawOf(t * test.mul + test.add) / kDiv100;
  return (test.admitted[p / 32] >> (p % 32)) & 1;
}

std::vector<WalkHit> WalkPairByPair(const std::vector<uint32_t>& ts, const std::vector<uint32_t>& natures, size_t count,
                                    const WalkLook& look) {
  std::vector<WalkHit> out;
  for (size_t w = 0; w < count; ++w) {
    uint32_t t = ts[w];
    for (int32_t back = 2; back < look.maxBack; back += 2) {
      bool hit = false;
      for (int k = 0; k < look.count; ++k) {
        const WalkTest& test = look.tests[static_cast<size_t>(k)];
        const bool kind = test.sync ? DrawOf(t) / kDiv2 == 0 : DrawOf(t) / kDiv25 == natures[w];
        hit = hit || (kind && Admits(test, t));
      }
      if (hit) out.push_back({static_cast<uint32_t>(w), back, t});
      if (PIDFromSeeds(PrevSeed(t), t) % 25 == natures[w]) break;
      t = PrevSeed(PrevSeed(t));
    }
  }
  return out;
}

TEST(RerollWalk, LanesFindThePairByPairHits) {
  std::mt19937 rng(11);
  size_t total = 0;
  for (int round = 0; round < 200; ++round) {
    const size_t count = round % 10 == 0 ? rng() % 8 : rng() % 400;
    std::vector<uint32_t> ts(count + kWalkPadding), natures(count + kWalkPadding);
    for (size_t i = 0; i < ts.size(); ++i) {
      ts[i] = static_cast<uint32_t>(rng());
      natures[i] = rng() % 25;
    }
    WalkLook look;
    look.maxBack = round % 4 == 0 ? 3 + 2 * static_cast<int32_t>(rng() % 12) : 200000;
    // Up to six tests, so that some looks join theirs into the two kinds.
    for (int k = static_cast<int>(rng() % 6); k >= 0; --k) {
      WalkTest test;
      test.sync = rng() % 3 == 0;
      for (int b = static_cast<int>(rng() % 5); b > 0; --b)
        test.mul *= kBackMul, test.add = test.add * kBackMul + kBackAdd;
      for (uint32_t& word : test.admitted) word = rng() % 4 == 0 ? ~0u : static_cast<uint32_t>(rng() & rng());
      look.Add(test);
    }
    const std::vector<WalkHit> want = WalkPairByPair(ts, natures, count, look);
    total += want.size();
    for (WalkLanes lanes : {WalkLanes::Best, WalkLanes::One}) {
      WalkHits walks;
      walks.hits = {{1, 2, 3}};  // cleared by the walk
      WalkBack(ts.data(), natures.data(), count, look, walks, lanes);
      const std::vector<WalkHit>& got = walks.hits;
      ASSERT_EQ(got.size(), want.size()) << round;
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].start, want[i].start) << round << " hit " << i;
        EXPECT_EQ(got[i].back, want[i].back) << round << " hit " << i;
        EXPECT_EQ(got[i].t, want[i].t) << round << " hit " << i;
      }
    }
  }
  EXPECT_GT(total, 1000u);  // enough hits to compare
}

// Past four kinds of test the look keeps one per kind that lets every
// d/100 through: never fewer hits than the tests it stands for.
TEST(RerollWalk, LookWithTooManyTestsAdmitsEveryPercent) {
  WalkLook look;
  for (uint32_t m = 1; m <= 5; ++m) {
    WalkTest test;
    test.sync = m == 3;
    test.mul = 2 * m + 1;
    test.admitted[0] = 1;
    look.Add(test);
  }
  ASSERT_EQ(look.count, 2);
  EXPECT_FALSE(look.tests[0].sync);
  EXPECT_TRUE(look.tests[1].sync);
  for (int k = 0; k < 2; ++k)
    for (uint32_t word : look.tests[static_cast<size_t>(k)].admitted) EXPECT_EQ(word, ~0u);
}

}  // namespace
