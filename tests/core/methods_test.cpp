#include <gtest/gtest.h>

#include <random>

#include "core/methods.h"
#include "core/prng.h"

namespace {
std::string Identify(const Generated& g) { return IdentifyMethod(g.pid, g.ivComposite & 0x7FFF, g.ivComposite >> 15); }
}  // namespace

TEST(Methods, CreaturesMadeForwardAreIdentified) {
  struct Row {
    bool reversed;
    GapLayout layout;
    const char* label;
  };
  const Row rows[] = {{false, {0, 0}, " Normal GBA/DP"},  {false, {1, 0}, " Non-Event D/P or GBA"},
                      {false, {0, 1}, " Normal GBA"},     {false, {1, 1}, " Rare GBA"},
                      {false, {2, 0}, " Ultra Rare GBA"}, {true, {0, 0}, " Uncommon GBA Event"},
                      {true, {0, 1}, " Rare GBA Event"},  {true, {1, 0}, " Rare GBA Event"},
                      {true, {1, 1}, " Rare GBA Event"},  {true, {2, 0}, " Ultra Rare GBA Event"}};
  std::mt19937 rng(5);
  for (const Row& r : rows) {
    int exact = 0;
    for (int n = 0; n < 20; ++n) {
      const uint32_t origin = rng();
      const std::string got = Identify(GenerateForward(origin, r.reversed, r.layout));
      std::string want = r.label;
      if (r.reversed) want += RestrictedSuffix(origin);
      // Another layout of the same draws may, rarely, be found first.
      if (got == want) ++exact;
    }
    EXPECT_GE(exact, 18) << r.label;
  }
}

TEST(Methods, RestrictedBoundary) {
  EXPECT_EQ(Identify(GenerateForward(0xEFFF, GenMethod::UncommonGBAEvent)), " Uncommon GBA Event : Restricted");
  EXPECT_EQ(Identify(GenerateForward(0xF000, GenMethod::UncommonGBAEvent)), " Uncommon GBA Event : UnRestricted");
}

TEST(Methods, OrderRulesAndNoMatch) {
  // IV word 2 drawn before IV word 1: positions (4, 3).
  const uint32_t o = 0x2468ACE0;
  const Generated g = GenerateForward(o, false, {0, 0});
  const uint32_t d3 = (Advance(o, 3) >> 16) & 0x7FFF;
  const uint32_t d4 = (Advance(o, 4) >> 16) & 0x7FFF;
  if (d3 != d4) {
    EXPECT_EQ(IdentifyMethod(g.pid, d4, d3), " Unknown");
  }
  // No layout makes this pair.
  EXPECT_EQ(IdentifyMethod(g.pid, d3 ^ 0x1234, d4 ^ 0x4321), "一致無し");
}

TEST(Methods, ChainShinyIsAlwaysShiny) {
  std::mt19937 rng(9);
  for (int n = 0; n < 200; ++n) {
    const uint32_t tid = rng() & 0xFFFF, sid = n % 2 ? tid : rng() & 0xFFFF;
    const Generated g = GenerateChainShiny(rng(), tid, sid);
    EXPECT_LT((tid ^ sid ^ (g.pid >> 16) ^ (g.pid & 0xFFFF)), 8u);
    if (tid == sid) {
      EXPECT_LT(((g.pid >> 16) ^ (g.pid & 0xFFFF)), 8u);
    }
  }
}

TEST(Methods, LabelsAreDistinctAndNotContainedInEachOther) {
  for (int i = 0; i < kGenMethodCount; ++i)
    for (int j = 0; j < kGenMethodCount; ++j)
      if (i != j) {
        EXPECT_EQ(std::string(MethodInfo(i).listLabel).find(MethodInfo(j).listLabel), std::string::npos);
      }
}
