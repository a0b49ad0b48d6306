#include <gtest/gtest.h>

#include <random>

#include "core/species.h"
#include "core/values.h"
#include "ivcalc/ivcalc.h"

namespace {

// IVs lo..hi as a mask.
constexpr uint32_t Span(int lo, int hi) {
  uint32_t m = 0;
  for (int v = lo; v <= hi; ++v) m |= 1u << v;
  return m;
}
constexpr uint32_t Bits(std::initializer_list<int> ivs) {
  uint32_t m = 0;
  for (int v : ivs) m |= 1u << v;
  return m;
}

constexpr int kPiplup = 393, kDialga = 483, kShedinja = 292;
constexpr int kAdamant = 3, kModest = 15;

// Stats in the games' order (HP, Atk, Def, Spe, SpA, SpD).
StatLine Line(int level, std::array<int, 6> stats, std::array<int, 6> evs = {0, 0, 0, 0, 0, 0}) {
  StatLine l;
  l.level = level;
  for (int s = 0; s < 6; ++s) {
    l.stats[s] = stats[s];
    l.evs[s] = evs[s];
  }
  return l;
}

IvCalcRequest Request(int dex, int nature, std::vector<StatLine> lines) {
  IvCalcRequest rq;
  rq.dex = dex;
  rq.nature = nature;
  rq.lines = std::move(lines);
  return rq;
}

void ExpectSets(const uint32_t* got, std::array<uint32_t, 6> want) {
  for (int s = 0; s < 6; ++s) EXPECT_EQ(got[s], want[s]) << "stat " << s << ": " << IvSetText(got[s]);
}

// Piplup (base 53/51/53/40/61/56 in the games' order), Adamant, level 5:
//   HP  = ⌊(106+I)·5/100⌋ + 15: 21 when 106+I ≥ 120, I ≥ 14
//   Atk = ⌊(⌊(102+I)·5/100⌋+5)·1.1⌋: 12 when the inner part is 6, I ≥ 18
//   Def = ⌊(106+I)·5/100⌋+5: 10 when I ≤ 13
//   Spe = ⌊(80+I)·5/100⌋+5: 10 when I ≥ 20
//   SpA = ⌊(⌊(122+I)·5/100⌋+5)·0.9⌋: 9 when the inner part is 6, I ≤ 17
//   SpD = ⌊(112+I)·5/100⌋+5: 11 when the inner part is 6, 8 ≤ I ≤ 27
const StatLine kPiplup5 = Line(5, {21, 12, 10, 10, 9, 11});
const std::array<uint32_t, 6> kPiplup5Fits = {Span(14, 31), Span(18, 31), Span(0, 13),
                                              Span(20, 31), Span(0, 17),  Span(8, 27)};

// Dialga (100/120/120/90/150/100), Modest, level 50: each stat step is two
// IVs, but Attack 117 is ⌊x·0.9⌋ for x = ⌊(240+I)/2⌋+5 of 130 or 131: IVs
// 10-13; Sp. Attack 187 is ⌊x·1.1⌋ for x = 170: IVs 30-31.
const StatLine kDialga50 = Line(50, {175, 117, 140, 110, 187, 120});

TEST(IvCalc, KnownCreaturesGiveTheIVsTheFormulaGives) {
  IvCalcResult r = CalculateIVs(Request(kPiplup, kAdamant, {kPiplup5}));
  ASSERT_FALSE(r.error);
  ExpectSets(r.fits, kPiplup5Fits);
  ExpectSets(r.narrowed.sets, kPiplup5Fits);
  EXPECT_EQ(r.combinations, 18ull * 14 * 14 * 12 * 18 * 20);

  r = CalculateIVs(Request(kDialga, kModest, {kDialga50}));
  ASSERT_FALSE(r.error);
  ExpectSets(r.fits, {Span(30, 31), Span(10, 13), Span(30, 31), Span(30, 31), Span(30, 31), Span(30, 31)});
  EXPECT_EQ(r.combinations, 2ull * 4 * 2 * 2 * 2 * 2);
}

TEST(IvCalc, AFormWithStatsOfItsOwnUsesThem) {
  // Deoxys' attack form (50/180/20/150/180/20), Hardy, level 50: Attack
  // ⌊(360+I)/2⌋+5 = 200 for IVs 30-31; the normal form (Attack 150) reaches
  // 155-170 only.
  IvCalcRequest rq = Request(386, 0, {Line(50, {125, 200, 40, 170, 200, 40})});
  rq.form = 1;
  IvCalcResult r = CalculateIVs(rq);
  ASSERT_FALSE(r.error);
  for (uint32_t set : r.fits) EXPECT_EQ(set, Span(30, 31));
  rq.form = 0;
  r = CalculateIVs(rq);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->stat, 1);
  EXPECT_EQ(r.error->lowest, 155);
  EXPECT_EQ(r.error->highest, 170);
}

TEST(IvCalc, EVsAndSeveralLevelsNarrowTogether) {
  // EVs 8 HP and 12 Attack add 2 and 3: HP 21 from IV 12, Attack 12 from 15.
  IvCalcResult r = CalculateIVs(Request(kPiplup, kAdamant, {Line(5, {21, 12, 10, 10, 9, 11}, {8, 12, 0, 0, 0, 0})}));
  ASSERT_FALSE(r.error);
  EXPECT_EQ(r.fits[0], Span(12, 31));
  EXPECT_EQ(r.fits[1], Span(15, 31));
  // Level 6: HP 23 is ⌊(106+I)·6/100⌋+16 with I 11-27, SpD 12 is I 5-21.
  r = CalculateIVs(Request(kPiplup, kAdamant, {kPiplup5, Line(6, {23, 13, 12, 11, 11, 12})}));
  ASSERT_FALSE(r.error);
  ExpectSets(r.fits, {Span(14, 27), Span(18, 31), Span(11, 13), Span(20, 31), Span(12, 17), Span(8, 21)});
}

TEST(IvCalc, CharacteristicAndHiddenPowerNarrowWithGaps) {
  struct Case {
    const char* what;
    std::optional<int> characteristic, type, power;
    std::array<uint32_t, 6> sets;
    uint64_t combinations;
  };
  const uint32_t top = Span(30, 31);
  const Case cases[] = {
      // Speed 31 (31 mod 5 = 1) highest: nothing above it anyway.
      {"Alert to sounds", 3 * 5 + 1, {}, {}, {top, Span(10, 13), top, Bits({31}), top, top}, 64},
      // Speed 30 highest: every other IV at most 30.
      {"Likes to run",
       3 * 5 + 0,
       {},
       {},
       {Bits({30}), Span(10, 13), Bits({30}), Bits({30}), Bits({30}), Bits({30})},
       4},
      // Dark needs every IV odd: Attack 11 or 13 but not 12.
      {"Dark", {}, 15, {}, {Bits({31}), Bits({11, 13}), Bits({31}), Bits({31}), Bits({31}), Bits({31})}, 2},
      // Power 68 lacks Attack's bit 1 (value 2 of 63): 61·40/63 + 30.
      {"Dark 68", {}, 15, 68, {Bits({31}), Bits({13}), Bits({31}), Bits({31}), Bits({31}), Bits({31})}, 1},
      {"Dark 70", {}, 15, 70, {Bits({31}), Bits({11}), Bits({31}), Bits({31}), Bits({31}), Bits({31})}, 1},
      // Speed 30 highest leaves Speed even: no odd-only Dark.
      {"Likes to run, Dark", 3 * 5 + 0, 15, {}, {0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    IvCalcRequest rq = Request(kDialga, kModest, {kDialga50});
    rq.characteristic = c.characteristic;
    rq.hiddenPowerType = c.type;
    rq.hiddenPowerPower = c.power;
    const IvCalcResult r = CalculateIVs(rq);
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(r.error);
    ExpectSets(r.narrowed.sets, c.sets);
    EXPECT_EQ(r.combinations, c.combinations);
  }
}

TEST(IvCalc, CharacteristicLeavesAGapAndLowersTheOthers) {
  // "ものを　よく　ちらかす": HP highest with HP mod 5 = 3, so 18, 23 or 28
  // of 14-31; Speed is at least 20, so 18 goes.
  IvCalcRequest rq = Request(kPiplup, kAdamant, {kPiplup5});
  rq.characteristic = CharacteristicOfText("ものを　よく　ちらかす");
  ASSERT_EQ(rq.characteristic, 0 * 5 + 3);
  const IvCalcResult r = CalculateIVs(rq);
  ExpectSets(r.narrowed.sets, {Bits({23, 28}), Span(18, 28), Span(0, 13), Span(20, 28), Span(0, 17), Span(8, 27)});
  EXPECT_EQ(r.combinations, 6ull * 14 * 4 * 18 * 16 + 11ull * 14 * 9 * 18 * 20);
}

// Every combination of the fitting IVs checked one by one.
uint64_t CountLiterally(const IvCalcResult& r, uint32_t seen[6]) {
  uint64_t n = 0;
  uint32_t iv[6];
  std::function<void(int)> walk = [&](int s) {
    if (s == 6) {
      const IvNarrowing& w = r.narrowed;
      if (!FitsHiddenPower(w, iv)) return;
      if (w.characteristic) {
        const int stat = *w.characteristic / 5;
        if (iv[stat] % 5 != static_cast<uint32_t>(*w.characteristic % 5)) return;
        bool someStart = false;  // some PID mod 6 makes the stat win
        for (uint32_t pid = 0; pid < 6; ++pid) someStart |= CharacteristicStat(iv, pid) == stat;
        if (!someStart) return;
      }
      ++n;
      for (int k = 0; k < 6; ++k) seen[k] |= 1u << iv[k];
      return;
    }
    for (uint32_t v = 0; v < 32; ++v) {
      if (!(r.fits[s] >> v & 1)) continue;
      iv[s] = v;
      walk(s + 1);
    }
  };
  walk(0);
  return n;
}

TEST(IvCalc, NarrowingEqualsCheckingEveryCombination) {
  std::mt19937 rng(20);
  for (int trial = 0; trial < 60; ++trial) {
    // Random level-10 to level-30 lines of a random species: sets of a few IVs.
    IvCalcRequest rq;
    rq.dex = static_cast<int>(rng() % 493) + 1;
    rq.nature = static_cast<int>(rng() % 25);
    uint32_t iv[6];
    for (auto& v : iv) v = rng() % 32;
    StatLine l;
    l.level = static_cast<int>(rng() % 21) + 10;
    const uint8_t* base = BaseStatsOf(rq.dex, 0);
    for (int s = 0; s < 6; ++s) l.stats[s] = StatValue(rq.dex, base, s, static_cast<int>(iv[s]), 0, l.level, rq.nature);
    rq.lines = {l};
    if (rng() % 2) rq.characteristic = CharacteristicStat(iv, rng()) * 5 + static_cast<int>(rng() % 5);
    if (rng() % 2) rq.hiddenPowerType = HiddenPowerTypeOf(iv);
    if (rng() % 3 == 0) rq.hiddenPowerPower = HiddenPowerPowerOf(iv);
    const IvCalcResult r = CalculateIVs(rq);
    ASSERT_FALSE(r.error);
    for (int s = 0; s < 6; ++s) ASSERT_TRUE(r.fits[s] >> iv[s] & 1) << "the creature's own IV fits";
    uint32_t seen[6] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(r.combinations, CountLiterally(r, seen)) << "trial " << trial;
    for (int s = 0; s < 6; ++s) EXPECT_EQ(r.narrowed.sets[s], seen[s]) << "trial " << trial << " stat " << s;
  }
}

TEST(IvCalc, ShedinjaHasOneHP) {
  // Shedinja (1/90/45/40/30/30), Hardy, level 20: HP is 1 whatever its IV.
  // Attack ⌊(180+I)·20/100⌋+5 = 42 for I 5-9.
  IvCalcResult r = CalculateIVs(Request(kShedinja, 0, {Line(20, {1, 42, 23, 21, 17, 17})}));
  ASSERT_FALSE(r.error);
  EXPECT_EQ(r.fits[0], kAllIVs);
  EXPECT_EQ(r.fits[1], Span(5, 9));
  r = CalculateIVs(Request(kShedinja, 0, {Line(20, {31, 42, 23, 21, 17, 17})}));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->stat, 0);
  EXPECT_EQ(r.error->lowest, 1);
  EXPECT_EQ(r.error->highest, 1);
}

TEST(IvCalc, ImpossibleStatsNameTheStatAndItsRange) {
  // Sp. Attack 186 lies between 185 (IV 29) and 187 (IV 30), which the 1.1
  // of Modest skips; the range is 170 (IV 0) to 187 (IV 31).
  StatLine l = kDialga50;
  l.stats[4] = 186;
  IvCalcResult r = CalculateIVs(Request(kDialga, kModest, {l}));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->stat, 4);
  EXPECT_EQ(r.error->line, 0);
  EXPECT_EQ(r.error->given, 186);
  EXPECT_EQ(r.error->lowest, 170);
  EXPECT_EQ(r.error->highest, 187);
  EXPECT_EQ(IvCalcErrorText(*r.error), "特攻: 186 はレベル50では出ない値です (個体値0〜31で170〜187)");
  EXPECT_EQ(r.combinations, 0u);

  // Each line possible alone, never together: HP 20 at level 5 needs IV 0-13,
  // HP 24 at level 6 needs 28-31.
  StatLine six = Line(6, {24, 13, 12, 11, 11, 12});
  r = CalculateIVs(Request(kPiplup, kAdamant, {Line(5, {20, 12, 10, 10, 9, 11}), six}));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->stat, 0);
  EXPECT_EQ(r.error->line, -1);
  EXPECT_EQ(IvCalcErrorText(*r.error), "HP: 入力したどのレベルの値にも合う個体値がありません");
}

TEST(IvCalc, TextsOfCharacteristicsAndSets) {
  EXPECT_EQ(CharacteristicOfText("ものおとに　びんかん"), 3 * 5 + 1);
  EXPECT_EQ(CharacteristicOfText("ものおとに びんかん"), 3 * 5 + 1);
  EXPECT_EQ(CharacteristicOfText("Alert to sounds"), 3 * 5 + 1);
  EXPECT_EQ(CharacteristicOfText("Alert to sounds.."), std::nullopt);
  EXPECT_EQ(CharacteristicOfText(""), std::nullopt);
  EXPECT_EQ(IvSetText(Bits({0, 1, 2, 5, 7, 8, 31})), "0-2/5/7-8/31");
  EXPECT_EQ(IvSetText(0), "");
}

}  // namespace
