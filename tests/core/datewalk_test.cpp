#include <gtest/gtest.h>

#include <random>

#include "core/datewalk.h"
#include "core/prng.h"

namespace {

// The plain walk: step back from the asked seed one frame at a time.
std::vector<DateSeedHit> WalkLiterally(uint32_t seed, const DateSeedShape& shape, int max) {
  std::vector<DateSeedHit> out;
  for (int64_t f = 0; f < shape.limit && static_cast<int>(out.size()) < max; ++f, seed = PrevSeed(seed)) {
    const bool lowOk = (seed & 0xFFFF) >= shape.lowMin && (seed & 0xFFFF) <= shape.lowMax;
    if (((seed >> 16) & 0xFF) <= 23 && lowOk && (!shape.evenOnly || f % 2 == 0)) out.push_back({seed, f});
  }
  return out;
}

TEST(DateSeedWalk, AgreesWithTheLiteralWalkForEverySeedOnAChain) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 40; ++trial) {
    DateSeedShape shape;
    shape.evenOnly = trial % 2 == 0;
    shape.limit = 500 + static_cast<int32_t>(rng() % 3000);
    shape.lowMin = rng() % 0x2000;
    shape.lowMax = shape.lowMin + rng() % 0x3000;
    const int max = 1 + static_cast<int>(rng() % 4);
    const uint32_t x = rng();
    DateSeedWalk walk(shape);
    walk.Reset(x);
    // Asked in the searcher's order: nearer seeds on the chain first, some twice.
    for (int64_t n : {0, 1, 2, 7, 7, 40, 41, 300, 2999}) {
      DateSeedHit hits[4];
      const int found = walk.Find(n, max, hits);
      const std::vector<DateSeedHit> want = WalkLiterally(Retreat(x, static_cast<int>(n)), shape, max);
      ASSERT_EQ(found, static_cast<int>(want.size())) << trial << " " << n;
      for (int k = 0; k < found; ++k) {
        EXPECT_EQ(hits[k].seed, want[static_cast<size_t>(k)].seed);
        EXPECT_EQ(hits[k].frames, want[static_cast<size_t>(k)].frames);
      }
    }
  }
}

}  // namespace

namespace {

TEST(DsDayPart, FollowsTheGamesHourTable) {
  // Morning 4-9, day 10-19 (evening 17-19 included), night 20-3 (late night 0-3 included).
  const int want[24] = {2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
  for (int h = 0; h < 24; ++h) EXPECT_EQ(DsDayPart(h), want[h]) << h;
}

}  // namespace
