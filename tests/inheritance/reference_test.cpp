// The egg model and both egg lists compared with a plain rewrite of the egg
// rule: own draws, own picks, own filter, printf lines, on random seeds,
// parents (numbers above 31 included) and search settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "core/values.h"
#include "inheritance/inheritance.h"
#include "platform/cp932.h"

namespace {

// Builds eggs from a 32-bit seed and holds the results of cInheritance, WriteEggIVList and
// RunEggIVSearch against them. RefEgg does all its drawing in the constructor, on its own copy of
// the seed, and keeps six IVs as 5-bit fields of one word, which Tail and Passes read back. The
// tests therefore move the seed themselves, one Next per frame, however many draws an egg took.
uint32_t Next(uint32_t s) { return s * 0x41C64E6Du + 0x6073u; }

struct RefEgg {
  uint32_t random = 0, child = 0;
  int stats[3], parents[3];
  RefEgg(uint32_t s, const int32_t p[12]) {
    auto draw = [&s] {
      s = Next(s);
      return s >> 16;
    };
    // The declarators run left to right, so a takes the first draw; the order of all eight draws
    // decides the egg.
    const uint32_t a = draw(), b = draw();
    random = (a & 0x7FFF) | ((b & 0x7FFF) << 15);
    // Row 1 drops stat 0, row 2 drops stats 0 and 2, and % (6 - i) keeps off the zeros that fill
    // the short rows. A stat can still come twice, as 1 does from rows[0][1] and rows[1][0]; the
    // later pick then overwrites the earlier.
    static const int rows[3][6] = {{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 3, 4, 5}};
    for (int i = 0; i < 3; ++i) stats[i] = rows[i][draw() % (6 - i)];
    for (int i = 0; i < 3; ++i) parents[i] = static_cast<int>(draw() & 1);
    int iv[6];
    for (int k = 0; k < 6; ++k) iv[k] = static_cast<int>((random >> (5 * k)) & 31);
    for (int i = 0; i < 3; ++i) iv[stats[i]] = p[parents[i] * 6 + stats[i]];
    // Added, not or-ed, because a parent IV above 31 carries into the next field: 80 in stat 0
    // leaves 16 there and adds 2 to stat 1.
    for (int k = 0; k < 6; ++k) child += static_cast<uint32_t>(iv[k]) << (5 * k);
  }
  // Fields 4 to 23 of a line, then the line feed.
  std::string Tail() const {
    int c[6], r[6];
    for (int k = 0; k < 6; ++k) c[k] = static_cast<int>((child >> (5 * k)) & 31), r[k] = (random >> (5 * k)) & 31;
    int t = 0, pw = 0;
    for (int k = 0; k < 6; ++k) t += (c[k] & 1) << k, pw += ((c[k] >> 1) & 1) << k;
    static const char* statLabel[6] = {"H", "A", "B", "S", "C", "D"};
    char b[256];
    // Speed, index 3, is printed last. %-10s pads by bytes, so the type name must be CP932 before
    // it is formatted.
    std::snprintf(
        b, sizeof b, "%02d,%02d,%02d,%02d,%02d,%02d,%-10s,%-4d,%s-%s,%s-%s,%s-%s,%02d,%02d,%02d,%02d,%02d,%02d\n", c[0],
        c[1], c[2], c[4], c[5], c[3], cp932::FromUtf8(kHiddenPowerTypeNames[t * 15 / 63]).c_str(), pw * 40 / 63 + 30,
        cp932::FromUtf8(parents[0] ? "後" : "先").c_str(), statLabel[stats[0]],
        cp932::FromUtf8(parents[1] ? "後" : "先").c_str(), statLabel[stats[1]],
        cp932::FromUtf8(parents[2] ? "後" : "先").c_str(), statLabel[stats[2]], r[0], r[1], r[2], r[4], r[5], r[3]);
    return b;
  }
  bool Passes(const EggSearchRequest& q) const {
    int c[6];
    for (int k = 0; k < 6; ++k) c[k] = static_cast<int>((child >> (5 * k)) & 31);
    for (int k = 0; k < 6; ++k)
      if (c[k] < q.ivMin[k]) return false;
    int t = 0, pw = 0;
    for (int k = 0; k < 6; ++k) t += (c[k] & 1) << k, pw += ((c[k] >> 1) & 1) << k;
    if (q.hpType != 255 && t * 15 / 63 != q.hpType) return false;
    // The highest power is 63 * 40 / 63 + 30 = 70, so a minimum of 89 acts as 70.
    return pw * 40 / 63 + 30 >= std::min(q.hpMinPower, 70);
  }
};

uint32_t RefDateSeed(uint32_t r, uint32_t limit) {
  // Starts between 592 and 4687. The redraw has an odd increment and a multiplier of 1 mod 4, so
  // it passes through all 65536 values and ends even for a limit of 0.
  uint32_t c = ((r >> 20) + 592) & 0xFFFF;
  while (c > limit) c = (Next(c) + 592) & 0xFFFF;
  return (((r >> 16) & 0xFF) << 24) + (((r >> 18) % 24) << 16) + c;
}

// About one value in nine is out of range: 80 to 85 for the first parent, 90 to 95 for the second.
void RandomParents(std::mt19937& rng, int32_t p[12]) {
  for (int i = 0; i < 12; ++i) p[i] = rng() % 9 == 0 ? (i < 6 ? 80 : 90 - 6) + i : static_cast<int32_t>(rng() % 32);
}

TEST(InheritanceReference, EggsAndTheContinuousList) {
  std::mt19937 rng(51);
  cInheritance egg;  // one object for every seed in turn
  for (int c = 0; c < 2000; ++c) {
    int32_t p[12];
    RandomParents(rng, p);
    const uint32_t seed = rng();
    egg.Run(seed, p);
    const InheritanceResult r = egg.GetResult();
    const RefEgg e(seed, p);
    ASSERT_EQ(r.randomComposite, e.random) << seed;
    ASSERT_EQ(r.childComposite, e.child) << seed;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.stats[i] == e.stats[i] && r.parents[i] == e.parents[i]) << seed;
  }
  int32_t p[12];
  RandomParents(rng, p);
  const uint32_t start = rng();
  StringSink out;
  WriteEggIVList(start, p, 500, out);
  std::string want;
  uint32_t s = start;
  for (int i = 0; i < 500; ++i, s = Next(s)) {
    char head[32];
    std::snprintf(head, sizeof head, "%05d%s,0x%08X,", i, cp932::FromUtf8("回").c_str(), s);
    want += head + RefEgg(s, p).Tail();
  }
  EXPECT_TRUE(out.text == want);
}

TEST(InheritanceReference, SearchEqualsThePlainTrials) {
  std::mt19937 rng(52);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int c = 0; c < 40; ++c) {
    EggSearchRequest q;
    q.framesMin = pick(8) - 1;
    q.framesMax = pick(10) - 1;
    q.lowMax = pick(4) == 0 ? 0x10000 + rng() % 5 : pick(4) == 0 ? pick(3) : 0x250 + pick(0x3000);
    q.limit = pick(3) == 0 ? pick(3) : 5 + pick(30);
    q.trials = pick(10) == 0 ? 0 : 1 + pick(300);
    RandomParents(rng, q.parentIVs);
    for (auto& m : q.ivMin) m = static_cast<uint16_t>(pick(3) == 0 ? pick(32) : pick(8));
    q.hpType = pick(4) == 0 ? static_cast<uint16_t>(pick(16)) : 255;
    q.hpMinPower = pick(4) == 0 ? 30 + pick(60) : 0;
    const uint32_t state0 = rng();
    uint32_t state = state0;
    StringSink out;
    RunEggIVSearch(q, state, out);
    // The plain trials.
    int32_t m = q.framesMin;
    const int32_t M = q.framesMax;
    // Reversed bounds collapse to the maximum. With both at -1 no step is taken, yet one egg is
    // still tried, as frame -1.
    if (M < m) m = M;
    const int32_t span = M - m;
    int64_t found = 0;
    uint32_t st = state0;
    std::string want;
    for (int64_t j = 0; j < q.trials; ++j) {
      const uint32_t d = RefDateSeed(st, q.lowMax);
      uint32_t s = d;
      for (int32_t k = 0; k < m; ++k) s = Next(s);
      for (int32_t n = 0;; ++n) {
        const RefEgg e(s, q.parentIVs);
        if (e.Passes(q)) {
          char head[64];
          std::snprintf(head, sizeof head, "0x%08X,%3d%s,0x%08X,", d, m + n, cp932::FromUtf8("回後").c_str(), s);
          want += head + e.Tail();
          ++found;
        }
        if (n >= span) break;
        // Strictly greater, so a limit of 0 stops at the first hit and a limit of 2 at the third.
        if (found > q.limit) break;
        s = Next(s);
      }
      // Leaves before st moves, so the final state is still that of the trial that went over the
      // limit.
      if (found > q.limit) break;
      st = Next(st * 0x20090225u);
    }
    ASSERT_TRUE(out.text == want) << "case " << c;
    EXPECT_EQ(state, st) << "case " << c;
  }
}

}  // namespace
