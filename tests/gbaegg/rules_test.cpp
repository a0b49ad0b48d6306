// Each daycare and ID rule checked against draws the test makes itself from
// the generator's constants.
#include <gtest/gtest.h>

#include <set>

#include "core/prng.h"
#include "gbaegg/gbaegg.h"

namespace {

// The games' generator, written out here.
struct Raw {
  uint32_t s;
  uint32_t operator()() {
    s = s * 0x41C64E6Du + 0x6073u;
    return s >> 16;
  }
};

constexpr uint32_t Back(uint32_t s) { return s * 0xEEB9EB65u + 0x0A3561A1u; }

// A state from which the compatibility draw (70) passes and the draw after it is `second`.
uint32_t StateBefore(uint32_t second) {
  for (uint32_t low = 0;; ++low) {
    const uint32_t s2 = (second << 16) | low;
    const uint32_t s1 = Back(s2);
    if ((s1 >> 16) * 100 / 0xFFFF < 70) return Back(s1);
  }
}

ParentIvs Distinct() { return {{{1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}}}; }

TEST(GbaEggRules, EmeraldPidTakesTheHighHalfFromTheFrameSeedAndTheLowHalfFromTheMainDraw) {
  for (uint32_t seed : {0u, 0x1234u, 0xBEEF0001u}) {
    Raw main{seed};
    const uint32_t compat = main();
    const std::optional<EmeraldHeld> h = EmeraldHeldEgg(Gen3Rng{seed}, 0xFFEF, 70, -1);
    if (compat * 100 / 0xFFFF >= 70) {
      EXPECT_FALSE(h);
      continue;
    }
    ASSERT_TRUE(h);
    const uint32_t low = main() % 0xFFFE + 1;
    Raw second{0xFFEF};
    EXPECT_EQ(h->pid, (second() << 16) | low);
    EXPECT_EQ(h->passes, 0);
  }
  // Seed 0: draws 0x0000 (compat), 0xE97E → low 0xE97F; Random2 from 0xFFEF gives 0xF042.
  EXPECT_EQ(EmeraldHeldEgg(Gen3Rng{0}, 0xFFEF, 70, -1)->pid, 0xF042E97Fu);
}

TEST(GbaEggRules, EverstoneInheritsBelow0x7FFFOnly) {
  EXPECT_TRUE(EverstoneInherits(0x7FFE));
  EXPECT_FALSE(EverstoneInherits(0x7FFF));
  EXPECT_FALSE(EverstoneInherits(0x8000));
  for (uint32_t e : {0x7FFEu, 0x7FFFu, 0x8000u}) {
    const uint32_t state = StateBefore(e);
    const std::optional<EmeraldHeld> h = EmeraldHeldEgg(Gen3Rng{state}, 0x1234, 70, 7);
    ASSERT_TRUE(h) << e;
    Raw main{state};
    main();
    EXPECT_EQ(main(), e);
    if (e == 0x7FFE) {
      EXPECT_GT(h->passes, 0);
      EXPECT_EQ(h->pid % 25, 7u);
    } else {
      EXPECT_EQ(h->passes, 0) << e;
      Raw second{0x1234};
      EXPECT_EQ(h->pid, (second() << 16) | (main() % 0xFFFE + 1)) << e;
    }
  }
}

TEST(GbaEggRules, EverstoneLoopRunsPastSixteenPasses) {
  // Seed 0, Everstone on a Hardy mother, frame seed advance + 1 - 18.
  int found = 0;
  for (uint32_t adv = 0; adv < 2000 && !found; ++adv) {
    const uint32_t state = JumpAhead(0, adv);
    const uint16_t frameSeed = static_cast<uint16_t>(adv + 1 - 18);
    const std::optional<EmeraldHeld> h = EmeraldHeldEgg(Gen3Rng{state}, frameSeed, 70, 0);
    if (!h || h->passes <= 16) continue;
    found = h->passes;
    Raw main{state}, second{frameSeed};
    main();
    ASSERT_LT(main(), 0x7FFFu);
    for (int pass = 1; pass <= h->passes; ++pass) {
      const uint32_t pid = (second() << 16) | main();
      EXPECT_EQ(pass == h->passes, pid % 25 == 0 && pid != 0) << pass;
      if (pass == h->passes) {
        EXPECT_EQ(pid, h->pid);
      }
    }
  }
  EXPECT_GT(found, 16);
  // The README's case: held advance 6 needs 37 passes (the peer drops it).
  const std::optional<EmeraldHeld> six = EmeraldHeldEgg(Gen3Rng{JumpAhead(0, 6)}, 0xFFF5, 70, 0);
  ASSERT_TRUE(six);
  EXPECT_EQ(six->passes, 37);
  // An interrupt draw between passes moves the main draws the later passes read.
  EXPECT_NE(EmeraldHeldEgg(Gen3Rng{JumpAhead(0, 6)}, 0xFFF5, 70, 0, 17)->pid, six->pid);
}

// Expected picks with each game's list as the test keeps it.
struct Picks {
  std::array<uint8_t, 3> stat;
  std::array<uint8_t, 3> slot;
};
Picks RawPicks(bool emerald, Raw& d) {
  Picks p{};
  std::array<uint8_t, 6> list = {0, 1, 2, 3, 4, 5};
  static constexpr uint8_t kEmeraldLists[3][6] = {{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 5}, {1, 3, 4, 5, 5, 5}};
  for (int i = 0; i < 3; ++i) {
    const uint32_t r = d() % (6 - i);
    if (emerald) {
      p.stat[i] = kEmeraldLists[i][r];
    } else {
      p.stat[i] = list[r];
      // position "stat" marked, the rest moved up
      std::array<uint8_t, 6> next = list;
      next[p.stat[i]] = 0xFF;
      size_t j = 0;
      for (uint8_t v : next)
        if (v != 0xFF) list[j++] = v;
    }
  }
  for (int i = 0; i < 3; ++i) p.slot[i] = static_cast<uint8_t>(d() % 2);
  return p;
}

TEST(GbaEggRules, ListRemovalBugInheritsAStatTwice) {
  const ParentIvs parents = Distinct();
  for (GbaFamily f : {GbaFamily::Emerald, GbaFamily::RubySapphire, GbaFamily::FireRedLeafGreen}) {
    const bool emerald = f == GbaFamily::Emerald;
    int twice = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
      Raw d{seed * 0x10001u};
      if (!emerald) d();  // the high half
      const uint32_t v1 = d(), v2 = d();
      d();  // Normal's gap before the inheritance draws (both families)
      const Picks p = RawPicks(emerald, d);
      uint32_t iv[6] = {v1 & 31, (v1 >> 5) & 31, (v1 >> 10) & 31, v2 & 31, (v2 >> 5) & 31, (v2 >> 10) & 31};
      std::array<uint8_t, 6> from{};
      for (int i = 0; i < 3; ++i) {
        iv[p.stat[i]] = parents[p.slot[i]][p.stat[i]];
        from[p.stat[i]] = static_cast<uint8_t>(p.slot[i] + 1);
      }
      EggGaps gaps = GapsOf(f, EggTiming::Normal);
      if (!emerald) gaps.beforeIv1 = 0;
      const EggPickup got = PickUpEgg(f, Gen3Rng{seed * 0x10001u}, gaps, parents);
      for (int i = 0; i < 6; ++i) EXPECT_EQ((got.ivs >> (5 * i)) & 31, iv[i]) << seed << " stat " << i;
      EXPECT_EQ(got.from, from) << seed;
      const std::set<uint8_t> distinct(p.stat.begin(), p.stat.end());
      if (distinct.size() < 3 && p.slot[0] != p.slot[2]) ++twice;
      if (emerald) {
        // HP only from the first pick, Defense only from the first two.
        EXPECT_NE(p.stat[1], 0);
        EXPECT_NE(p.stat[2], 0);
        EXPECT_NE(p.stat[2], 2);
      }
    }
    EXPECT_GT(twice, 0) << static_cast<int>(f);
  }
  // R/S: the second removal takes the entry at the position the stat names.
  std::array<uint8_t, 6> list = {0, 1, 2, 3, 4, 5};
  RemoveIvIndex(list, 2);  // Def picked: [0,1,3,4,5,5]
  RemoveIvIndex(list, 3);  // Spe picked, but position 3 holds SpA: [0,1,3,5,5,5]
  EXPECT_EQ(list[2], 3);   // Spe is offered again
  EXPECT_EQ(list[3], 5);   // SpA never
}

TEST(GbaEggRules, NidoranAndVolbeatComeFromBit15) {
  EXPECT_EQ(GbaEggSpecies(29, 0x00008000), 32);
  EXPECT_EQ(GbaEggSpecies(29, 0xFFFF7FFF), 29);
  EXPECT_EQ(GbaEggSpecies(314, 0x12348001), 313);
  EXPECT_EQ(GbaEggSpecies(314, 0x12340001), 314);
  EXPECT_EQ(GbaEggSpecies(1, 0x8000), 1);
  // R/S: the low half at the step fixes it before the pick-up.
  EggSetup s;
  s.family = GbaFamily::RubySapphire;
  s.dex = 29;
  std::set<uint16_t> seen;
  for (int64_t adv = 0; adv < 40; ++adv) {
    Raw d{JumpAhead(0x5A0, static_cast<uint32_t>(adv))};
    if (d() * 100 / 0xFFFF >= 70) continue;
    const uint32_t low = d() % 0xFFFE + 1;
    for (int64_t pick : {0, 7}) {
      const std::optional<GbaEggRow> r = GbaEggAt(s, 0x5A0, adv, {}, 0x5A0, pick, EggTiming::Normal);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->pid & 0xFFFF, low);
      EXPECT_EQ(r->dex, (low & 0x8000) ? 32 : 29);
      EXPECT_EQ(r->gender, (low & 0x8000) ? 0 : 1);
      seen.insert(r->dex);
    }
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(GbaEggRules, RubySapphireHighHalfIsThePickupsFirstDraw) {
  EggSetup s;
  s.family = GbaFamily::FireRedLeafGreen;
  const std::optional<GbaEggRow> r = GbaEggAt(s, 0, 3, {}, 0, 8, EggTiming::Split);
  ASSERT_TRUE(r);
  Raw d{JumpAhead(0, 8)};
  EXPECT_EQ(r->pid >> 16, d());
  // The README's R/S example.
  EXPECT_EQ(r->pid, 0xFC338E43u);
}

TEST(GbaIdRules, RubySapphireDrawSecretIdThenId) {
  Raw d{0x5A0};
  for (int adv = 0; adv < 5; ++adv) {
    Raw at = d;
    const uint16_t sid = static_cast<uint16_t>(at()), tid = static_cast<uint16_t>(at());
    const GbaIdRow r = GbaIdAt(GbaFamily::RubySapphire, 0x5A0, adv);
    EXPECT_EQ(r.sid, sid);
    EXPECT_EQ(r.tid, tid);
    d();
  }
  EXPECT_EQ(GbaIdAt(GbaFamily::RubySapphire, 0, 0).sid, 0);
  EXPECT_EQ(GbaIdAt(GbaFamily::RubySapphire, 0, 0).tid, 59774);
}

TEST(GbaIdRules, TimerIdSeedsTheGeneratorAndTheSecretIdFollows) {
  for (GbaFamily f : {GbaFamily::FireRedLeafGreen, GbaFamily::Emerald})
    for (uint16_t tid : {0, 12345, 65535}) {
      Raw d{tid};
      for (int adv = 0; adv < 4; ++adv) {
        Raw at = d;
        const GbaIdRow r = GbaIdAt(f, tid, adv);
        EXPECT_EQ(r.tid, tid);
        EXPECT_EQ(r.sid, at());
        d();
      }
    }
  EXPECT_EQ(GbaIdAt(GbaFamily::Emerald, 0, 1).sid, 59774);
}

TEST(GbaIdRules, WantedShinyPidAcceptsPairsWithinEight) {
  GbaIdWant w;
  w.shinyPid = 0x12345678;
  EXPECT_TRUE(w.Accepts(0x1234 ^ 0x5678, 0));
  EXPECT_TRUE(w.Accepts(0x1234 ^ 0x5678 ^ 7, 0));
  EXPECT_FALSE(w.Accepts(0x1234 ^ 0x5678 ^ 8, 0));
}

}  // namespace
