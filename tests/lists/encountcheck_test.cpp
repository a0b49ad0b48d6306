#include "lists/encountcheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/prng.h"

namespace {

uint32_t Pct(uint32_t seed) { return (seed >> 16) / 656; }
// Percent draws 1..n after seed s.
std::vector<uint32_t> Draws(uint32_t s, int n) {
  std::vector<uint32_t> p;
  for (int i = 0; i < n; ++i) p.push_back(Pct(s = NextSeed(s)));
  return p;
}
// The first seed from 0x10000 upwards whose first n percent draws satisfy ok.
uint32_t FindSeed(int n, const std::function<bool(const std::vector<uint32_t>&)>& ok) {
  for (uint32_t s = 0x10000;; s += 0x10001)
    if (ok(Draws(s, n))) return s;
}

std::vector<std::string> Simulate(uint32_t seed, uint32_t target, int32_t party = 5,
                                  const char* pattern = kEncountGrass, int32_t v1 = 0x28, int32_t v2 = 0x0A) {
  EncountCheckRequest r;
  r.seed = seed;
  r.target = target;
  r.party = party;
  r.kind = EncounterAreaFromCaption(pattern);
  r.value1 = v1;
  r.value2 = v2;
  return SimulateEncounterChecks(r);
}

std::string Hit(int checks) { return "発生させるエンカウント判定回数 : " + std::to_string(checks) + "回"; }
std::string Over(int checks, int position) {
  return "乱数が目標を飛び越えてしまいます。値を小さめに設定して歩数で調整してみてください : 判定" +
         std::to_string(checks) + "回\u3000乱数位置" + std::to_string(position);
}

TEST(SimulateEncounterChecks, PartySizeAdjustment) {
  using V = std::vector<std::string>;
  // Target 0 with party 3: no adjustment, no step.
  EXPECT_EQ(Simulate(0x12345678, 0, 3), V{Hit(0)});
  // Target 3 with party 3: adjusted to 0.
  EXPECT_EQ(Simulate(0x12345678, 3, 3), (V{"目標回数は3 回ですが、最後に128歩歩いて調整する必要があるので "
                                           "目標から手持ち分の3を引いた値 0 を目標値とします。",
                                           Hit(0)}));
  // A negative party size is a huge unsigned number: never subtracted.
  EXPECT_EQ(Simulate(0x12345678, 0, -1), V{Hit(0)});
}

TEST(SimulateEncounterChecks, UnknownPatternIsAnError) {
  EXPECT_EQ(Simulate(0, 10, 3, "ダンジョン"), std::vector<std::string>{"エラー"});
}

TEST(SimulateEncounterChecks, StepsWorkedOutFromTheDraws) {
  // Each seed is picked by its draws; the expected counts follow from the
  // rules of a step (draw numbers are 1-based).
  struct Case {
    const char* what;
    int n;
    std::function<bool(const std::vector<uint32_t>&)> draws;
    const char* pattern;
    int32_t v1, v2;
    uint32_t target;
    std::string expected;
  } cases[] = {
      {"a quiet step ends at its first draw of 5 or more", 1, [](auto& p) { return p[0] >= 5; }, kEncountGrass, 0x28,
       0x0A, 1, Hit(1)},
      {"a first draw below 5 draws again; the redraw at 40 or more ends the step", 2,
       [](auto& p) { return p[0] < 5 && p[1] >= 40; }, kEncountGrass, 0x28, 0x0A, 1, Over(1, 2)},
      {"the same step hits a target of 2", 2, [](auto& p) { return p[0] < 5 && p[1] >= 40; }, kEncountGrass, 0x28, 0x0A,
       2, Hit(1)},
      {"below 40, then a rate draw of 10 or more: three draws", 3,
       [](auto& p) { return p[0] < 5 && p[1] < 40 && p[2] >= 10; }, kEncountGrass, 0x28, 0x0A, 3, Hit(1)},
      // With both thresholds at 100 every check reaches the third draw.
      {"grass: an encounter costs four draws", 4, [](auto& p) { return p[0] < 5 && p[3] < 20; }, kEncountGrass, 100,
       100, 4, Hit(1)},
      {"surf: an encounter costs one draw more", 4, [](auto& p) { return p[0] < 5 && p[3] < 60; }, kEncountSurf, 100,
       100, 4, Over(1, 5)},
      {"surf: ... and hits a target of 5", 4, [](auto& p) { return p[0] < 5 && p[3] < 60; }, kEncountSurf, 100, 100, 5,
       Hit(1)},
      {"surf: a third draw of 60 or more is no encounter", 4, [](auto& p) { return p[0] < 5 && p[3] >= 60; },
       kEncountSurf, 100, 100, 4, Hit(1)},
      // Seven quiet one-draw steps; the eighth no longer redraws below 5, so
      // its draw below 5 is compared with 40 at once and the rate draw follows.
      {"after seven quiet steps a draw below 5 is not redrawn", 9,
       [](auto& p) {
         for (int i = 0; i < 7; ++i)
           if (p[i] < 5) return false;
         return p[7] < 5 && p[8] >= 10 && p[8] < 40;
       },
       kEncountGrass, 0x28, 0x0A, 9, Hit(8)},
      // Seven quiet steps, then a step that reaches the third draw (no
      // encounter): the quiet count starts again, so the next step redraws
      // its first draw below 5 (draws 11, 12) before the rate draw 13.
      {"the quiet count restarts after the third draw", 13,
       [](auto& p) {
         for (int i = 0; i < 7; ++i)
           if (p[i] < 5) return false;
         return p[7] < 40 && p[8] < 10 && p[9] >= 20 && p[10] < 5 && p[11] >= 10 && p[11] < 40 && p[12] >= 10;
       },
       kEncountGrass, 0x28, 0x0A, 13, Hit(9)},
  };
  for (const auto& c : cases) {
    const uint32_t seed = FindSeed(c.n, c.draws);
    EXPECT_EQ(Simulate(seed, c.target, 100, c.pattern, c.v1, c.v2), std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST(SimulateEncounterChecks, ThresholdsCompareUnsigned) {
  // A negative first threshold is above every percentage: never reached, so
  // every check after the redraw goes on to the rate draw.
  const uint32_t seed = FindSeed(3, [](auto& p) { return p[0] < 5 && p[1] >= 40 && p[2] >= 10; });
  EXPECT_EQ(Simulate(seed, 3, 100, kEncountGrass, -1, 0x0A), std::vector<std::string>{Hit(1)});
}

TEST(RunEncounterChecks, ResultsStayConsistentOverLongRuns) {
  // Whatever the draws, each check consumes one to five draws, and the run
  // stops at the first position at or past the target.
  for (uint32_t target : {1000u, 123457u, 2000000u}) {
    const EncountCheckResult r = RunEncounterChecks(0xCAFEBABE, target, 0x28, 0x0A, true);
    EXPECT_GE(r.position, target);
    EXPECT_LT(r.position, uint64_t{target} + 5);
    EXPECT_EQ(r.hit, r.position == target);
    EXPECT_GE(r.checks * 5, r.position);
    EXPECT_LE(r.checks, r.position);
  }
}

TEST(EncountTargetInRange, Bounds) {
  EXPECT_TRUE(EncountTargetInRange(0));
  EXPECT_TRUE(EncountTargetInRange(kEncountMaxTarget));
  EXPECT_FALSE(EncountTargetInRange(kEncountMaxTarget + 1));
  EXPECT_FALSE(EncountTargetInRange(-1));
  EXPECT_FALSE(EncountTargetInRange(0x100000000LL));
}

}  // namespace
