#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/species.h"
#include "core/values.h"
#include "draws.h"
#include "honey/honeydata.h"
#include "honey/radar.h"
#include "platform/convert.h"
#include "wild/wild.h"
#include "wild/wilddata.h"

namespace {

uint8_t Ring(int r) { return static_cast<uint8_t>(1u << r); }

// ---- Positions -----------------------------------------------------------------

// Ring r's position is draw r / (0xFFFF / tiles + 1): the top row, the bottom
// row, then the left and right columns by turns.
TEST(RadarPositions, EachRingsRollAndTiles) {
  struct Case {
    int ring;
    uint32_t draw;
    int x, z;
  } cases[] = {
      {0, 0, 0, 0},         {0, 2047, 0, 0},  {0, 2048, 1, 0},  {0, 9 * 2048, 0, 8}, {0, 18 * 2048, 0, 1},
      {0, 19 * 2048, 8, 1}, {0, 65535, 8, 7}, {1, 2731, 2, 1},  {1, 2730, 1, 1},     {1, 7 * 2731, 1, 7},
      {1, 65535, 7, 6},     {2, 4096, 3, 2},  {2, 65535, 6, 5}, {3, 0, 3, 3},        {3, 3 * 8192, 3, 5},
      {3, 6 * 8192, 3, 4},  {3, 65535, 5, 4},
  };
  for (const Case& c : cases) {
    const RadarSetup s = RadarPatchesAt(SeedWithDraw(c.ring + 1, c.draw), 0, RadarStart::Use, 0);
    EXPECT_EQ(s.patches[static_cast<size_t>(c.ring)].x, c.x) << c.ring << " " << c.draw;
    EXPECT_EQ(s.patches[static_cast<size_t>(c.ring)].z, c.z) << c.ring << " " << c.draw;
  }
}

// Each ring's rolls cover the border of its square once.
TEST(RadarPositions, RingsCoverTheirBordersOnce) {
  for (int ring = 0; ring < 4; ++ring) {
    std::set<std::pair<int, int>> cells;
    for (int roll = 0; roll < kRadarRings[ring].tiles; ++roll) {
      const RadarCell c = kRadarPositions[ring][roll];
      EXPECT_TRUE(c.x == ring || c.x == 8 - ring || c.z == ring || c.z == 8 - ring);
      EXPECT_TRUE(c.x >= ring && c.x <= 8 - ring && c.z >= ring && c.z <= 8 - ring);
      cells.insert({c.x, c.z});
    }
    EXPECT_EQ(static_cast<int>(cells.size()), 4 * (8 - 2 * ring)) << ring;
  }
}

// ---- Rolls -------------------------------------------------------------------------

// The continue roll of a patch: below 88 68 48 28 after a win (and when the
// radar is used), below 98 78 58 38 after a capture. Only ring r on grass, so
// its continue roll is draw 5 (radar used) or 6 (after a battle).
TEST(RadarRolls, ContinueLimitsAfterWinAndCapture) {
  const int win[4] = {88, 68, 48, 28}, capture[4] = {98, 78, 58, 38};
  for (int ring = 0; ring < 4; ++ring) {
    for (RadarStart start : {RadarStart::Use, RadarStart::AfterWin, RadarStart::AfterCapture}) {
      const int limit = start == RadarStart::AfterCapture ? capture[ring] : win[ring];
      EXPECT_EQ(ContinueLimit(ring, start), limit);
      const int k = start == RadarStart::Use ? 5 : 6;
      const uint32_t last = static_cast<uint32_t>(limit) * 656 - 1;
      EXPECT_TRUE(RadarPatchesAt(SeedWithDraw(k, last), 3, start, Ring(ring)).patches[ring].continues);
      EXPECT_FALSE(RadarPatchesAt(SeedWithDraw(k, last + 1), 3, start, Ring(ring)).patches[ring].continues);
    }
  }
}

// After a battle the game draws once (the roamers) between the positions and
// the rolls; using the radar does not.
TEST(RadarRolls, TheDrawBetweenPositionsAndRolls) {
  const uint32_t seed = SeedWithDraws(5, 0, 600, 65535);  // draw 5 continues, draw 6 breaks
  const RadarSetup used = RadarPatchesAt(seed, 1, RadarStart::Use, Ring(0));
  const RadarSetup won = RadarPatchesAt(seed, 1, RadarStart::AfterWin, Ring(0));
  EXPECT_TRUE(used.patches[0].continues);
  EXPECT_FALSE(won.patches[0].continues);
  EXPECT_EQ(used.patches[0].x, won.patches[0].x);
  // Patches not on grass draw nothing: 4 positions (+1 after a battle).
  EXPECT_EQ(RadarPatchesAt(seed, 1, RadarStart::Use, 0).draws, 4);
  EXPECT_EQ(RadarPatchesAt(seed, 1, RadarStart::AfterCapture, 0).draws, 5);
  EXPECT_EQ(won.endSeed, Advance(seed, won.draws));
}

// A continuing patch rolls shiny: draw / (0xFFFF / rate + 1) == 0 with rate
// max(200, 8200 - 200 chain); chain 0 draws nothing. A breaking patch draws
// the shake: below 50 soft.
TEST(RadarRolls, ShinyAndShakeRolls) {
  // Chain 1: rate 8000, divisor 9.
  EXPECT_TRUE(RadarPatchesAt(SeedWithDraws(5, 0, 600, 8), 1, RadarStart::Use, Ring(0)).patches[0].shiny);
  EXPECT_FALSE(RadarPatchesAt(SeedWithDraws(5, 0, 600, 9), 1, RadarStart::Use, Ring(0)).patches[0].shiny);
  // Chain 40: rate 200, divisor 328.
  EXPECT_TRUE(RadarPatchesAt(SeedWithDraws(5, 0, 600, 327), 40, RadarStart::Use, Ring(0)).patches[0].shiny);
  EXPECT_FALSE(RadarPatchesAt(SeedWithDraws(5, 0, 600, 328), 40, RadarStart::Use, Ring(0)).patches[0].shiny);
  // Chain 0: a continuing patch costs one draw and is never shiny.
  const RadarSetup zero = RadarPatchesAt(SeedWithDraws(5, 0, 600, 0), 0, RadarStart::Use, Ring(0));
  EXPECT_FALSE(zero.patches[0].shiny);
  EXPECT_EQ(zero.draws, 5);
  // Breaking (draw 5 from 88 * 656), then soft below 32800.
  const RadarSetup soft = RadarPatchesAt(SeedWithDraws(5, 57728, 60000, 32799), 5, RadarStart::Use, Ring(0));
  const RadarSetup hard = RadarPatchesAt(SeedWithDraws(5, 57728, 60000, 32800), 5, RadarStart::Use, Ring(0));
  EXPECT_EQ(soft.patches[0].shake, PatchShake::Soft);
  EXPECT_EQ(hard.patches[0].shake, PatchShake::Hard);
  EXPECT_FALSE(hard.patches[0].shiny);
  EXPECT_EQ(hard.draws, 6);
}

// The odds sheet's division for every chain count.
TEST(RadarRolls, ShinyOddsMatchTheSheet) {
  for (const RadarOdds& o : kRadarOdds) {
    for (int chain = o.chainMin; chain <= o.chainMax; ++chain) {
      ASSERT_EQ(RadarShinyRate(chain), o.rate) << chain;
      ASSERT_EQ(RadarShinyDivisor(chain), o.divisor) << chain;
    }
  }
}

TEST(RadarRolls, GridCells) {
  const RadarSetup s = RadarPatchesAt(SeedWithDraws(5, 0, 600, 8), 1, RadarStart::Use, Ring(0) | Ring(3));
  const RadarPatch& p = s.patches[0];
  EXPECT_EQ(RadarCellAt(s, p.x, p.z), RadarCellKind::ShinyPatch);
  EXPECT_EQ(RadarCellAt(s, 4, 4), RadarCellKind::Player);
  EXPECT_EQ(RadarCellAt(s, s.patches[1].x, s.patches[1].z), RadarCellKind::NoGrass);
}

// ---- Shiny PIDs --------------------------------------------------------------------

// Bits 0-2 of each half from draws 1 and 2; bit i+3 from draw i+3: where
// (TID ^ SID) has a 1 it goes to the low half when odd, else the high half;
// where it has a 0 it goes to both.
TEST(ShinyPid, BitsFollowTheTrainersShinyValue) {
  std::mt19937 rng(9);
  for (int i = 0; i < 500; ++i) {
    const uint32_t seed = rng(), tid = rng() & 0xFFFF, sid = rng() & 0xFFFF;
    cPRNG g(seed);
    const uint32_t pid = DrawShinyPid(g, tid, sid);
    EXPECT_EQ(g.drawCount, 15);
    EXPECT_TRUE(IsShinyPID(pid, tid, sid));
    const uint32_t low = pid & 0xFFFF, high = pid >> 16;
    EXPECT_EQ(low & 7, DrawAt(seed, 1) & 7);
    EXPECT_EQ(high & 7, DrawAt(seed, 2) & 7);
    const uint32_t tsv = (tid ^ sid) >> 3;
    for (int b = 0; b < 13; ++b) {
      const uint32_t d = DrawAt(seed, 3 + b) & 1;
      const uint32_t lo = (low >> (b + 3)) & 1, hi = (high >> (b + 3)) & 1;
      if ((tsv >> b) & 1) {
        EXPECT_EQ(lo, d);
        EXPECT_EQ(hi, 1 - d);
      } else {
        EXPECT_EQ(lo, d);
        EXPECT_EQ(hi, d);
      }
    }
  }
  // TID 0 / SID 0: both halves equal from bit 3.
  cPRNG g(0x12345678);
  const uint32_t pid = DrawShinyPid(g, 0, 0);
  EXPECT_EQ((pid >> 16) & 0xFFF8, pid & 0xFFF8);
}

PatchCreatureSettings ShinyChain(uint16_t dex, CreatureLead lead, uint32_t syncNature) {
  PatchCreatureSettings s;
  s.chainKept = true;
  s.shiny = true;
  s.chain = {dex, 20, {"", ""}};
  s.lead = lead;
  s.syncNature = syncNature;
  s.tid = 39259;
  s.sid = 25081;
  return s;
}

// A shiny patch: one lead draw (none for a Cute Charm lead and a species
// without two genders), then 15-draw blocks until what the lead took matches;
// then the IVs and the item.
TEST(PatchCreature, CuteCharmAndSynchronizeOnAShinyPatch) {
  std::mt19937 rng(11);
  constexpr uint16_t kSnover = 459, kBeldum = 374;
  for (int i = 0; i < 300; ++i) {
    const uint32_t seed = rng();
    const PatchCreature sync = PatchCreatureAt(seed, ShinyChain(kSnover, CreatureLead::Synchronize, 16));
    EXPECT_EQ(sync.leadTook, DrawAt(seed, 1) < 0x8000);
    if (sync.leadTook) EXPECT_EQ(sync.pid % 25, 16u);
    if (!sync.leadTook) EXPECT_EQ(sync.pidBlocks, 1);
    EXPECT_EQ(sync.ivSeed, Advance(seed, 1 + 15 * sync.pidBlocks));
    EXPECT_EQ(sync.endSeed, Advance(sync.ivSeed, 3));
    EXPECT_TRUE(sync.shiny);
    const PatchCreature charm = PatchCreatureAt(seed, ShinyChain(kSnover, CreatureLead::CuteCharmMale, 0));
    EXPECT_EQ(charm.leadTook, DrawAt(seed, 1) / 0x5556 != 0);
    if (charm.leadTook) EXPECT_EQ(charm.gender, static_cast<uint8_t>(Gender::Female));
    EXPECT_TRUE(charm.shiny);
    const PatchCreature genderless = PatchCreatureAt(seed, ShinyChain(kBeldum, CreatureLead::CuteCharmMale, 0));
    EXPECT_EQ(genderless.ivSeed, Advance(seed, 15));
    EXPECT_EQ(genderless.pidBlocks, 1);
  }
}

// A chain's first patch is the wild engine's radar encounter: the slot drawn,
// its level, no Pressure level draw, the same creature draw for draw.
TEST(PatchCreature, FirstPatchAgreesWithTheWildEngine) {
  EncounterSettings es;
  es.version = WildVersion::Platinum;
  es.bank = 145;
  es.radar = true;
  const EncounterTable table = BuildTable(es);
  PatchCreatureSettings s;
  for (size_t k = 0; k < 12; ++k) {
    const auto items = HeldItems(es.version, table.entries[k].dex);
    s.landSlots[k] = {table.entries[k].dex, table.entries[k].minLevel, {kItemNames[items[0]], kItemNames[items[1]]}};
  }
  const std::pair<Lead, CreatureLead> leads[] = {{Lead::None, CreatureLead::None},
                                                 {Lead::Synchronize, CreatureLead::Synchronize},
                                                 {Lead::CuteCharmFemale, CreatureLead::CuteCharmFemale},
                                                 {Lead::Pressure, CreatureLead::Pressure},
                                                 {Lead::CompoundEyes, CreatureLead::CompoundEyes}};
  std::mt19937 rng(12);
  for (const auto& [wl, cl] : leads) {
    s.lead = cl;
    s.syncNature = 4;
    for (int i = 0; i < 300; ++i) {
      const uint32_t seed = rng();
      const WildRow w = EncounterAt(table, es, wl, 4, seed);
      const PatchCreature c = PatchCreatureAt(seed, s);
      ASSERT_EQ(c.slot, w.slot) << std::hex << seed;
      EXPECT_EQ(c.dex, w.dex);
      EXPECT_EQ(c.level, w.level);
      EXPECT_EQ(c.pid, w.pid);
      EXPECT_EQ(c.ivs, w.ivs);
      EXPECT_STREQ(c.itemName, kItemNames[w.item]);
    }
  }
}

// Magnet Pull and Static on a first patch: d/2, then d % count among the
// slots of the type, as the wild engine draws them.
TEST(PatchCreature, SlotForcingLeadsAgreeWithTheWildEngine) {
  for (const auto& [lead, type] : {std::pair{Lead::MagnetPull, kTypeSteel}, std::pair{Lead::Static, kTypeElectric}}) {
    int tested = 0;
    for (int bank = 0; bank < kBankCount && tested < 2; ++bank) {
      EncounterSettings es;
      es.version = WildVersion::Platinum;
      es.bank = bank;
      es.radar = true;
      if (kBankData[2][bank].landRate == 0) continue;
      const EncounterTable table = BuildTable(es);
      PatchCreatureSettings s;
      s.typeLead = true;
      for (size_t k = 0; k < 12; ++k) {
        const uint16_t dex = table.entries[k].dex;
        s.landSlots[k] = {dex, table.entries[k].minLevel, {"", ""}};
        if (kSpecies[dex].type1 == type || kSpecies[dex].type2 == type)
          s.typedSlots[static_cast<size_t>(s.typedCount++)] = static_cast<uint8_t>(k);
      }
      if (s.typedCount == 0 || s.typedCount == 12) continue;
      ++tested;
      std::mt19937 rng(static_cast<uint32_t>(bank));
      for (int i = 0; i < 300; ++i) {
        const uint32_t seed = rng();
        const WildRow w = EncounterAt(table, es, lead, 0, seed);
        const PatchCreature c = PatchCreatureAt(seed, s);
        ASSERT_EQ(c.slot, w.slot) << bank << " " << std::hex << seed;
        EXPECT_EQ(c.pid, w.pid);
        EXPECT_EQ(c.ivs, w.ivs);
      }
    }
    EXPECT_EQ(tested, 2);
  }
}

// In a chain the species is kept: no slot draw, the rest as the first patch.
TEST(PatchCreature, InChainKeepsTheSpeciesWithoutASlotDraw) {
  PatchCreatureSettings first;
  first.landSlots.fill({459, 12, {"", ""}});
  PatchCreatureSettings kept;
  kept.chainKept = true;
  kept.chain = {459, 30, {"", ""}};
  const uint32_t seed = 0xD6140374;
  const PatchCreature a = PatchCreatureAt(NextSeed(seed), kept);
  const PatchCreature b = PatchCreatureAt(seed, first);
  EXPECT_EQ(a.pid, b.pid);
  EXPECT_EQ(a.ivs, b.ivs);
  EXPECT_EQ(a.level, 30);
  EXPECT_EQ(a.slot, 0xFF);
}

// A chain step: creature (no lead: nature, PID pairs, 2 IVs, item), then the
// positions from the next draw, the roamers' draw, the capture limits.
TEST(PatchCreature, ChainStepDrawsPositionsRightAfterTheItem) {
  PatchCreatureSettings kept;
  kept.chainKept = true;
  kept.chain = {459, 30, {"", ""}};
  std::mt19937 rng(13);
  for (int i = 0; i < 100; ++i) {
    const uint32_t seed = rng();
    const ChainStep step = StepIntoPatch(seed, kept, 2, RadarStart::AfterCapture);
    cPRNG g(seed);
    const uint32_t nature = RandMod(g.Draw(), 25);
    g.DrawPID(static_cast<uint16_t>(nature), 0);
    g.Draw(), g.Draw(), g.Draw();  // IVs, item
    EXPECT_EQ(step.creature.endSeed, g.seed);
    EXPECT_EQ(step.next.seed, g.seed);
    EXPECT_EQ(step.next.patches[0].roll, RandMod(g.Draw(), 32));
    g.Draw(), g.Draw(), g.Draw(), g.Draw();  // rings 1-3, the roamers
    EXPECT_EQ(step.next.patches[0].continues, RandMod(g.Draw(), 100) < 98);
  }
}

// ---- Lists and the planner -------------------------------------------------------

TEST(RadarPlan, EveryPlannedFrameReplaysToAShinyPatch) {
  RadarPlanRequest r;
  r.seed = 0x2A3B0400;
  r.frameCount = 40000;
  r.chains = {1, 20, 40};
  r.start = RadarStart::AfterCapture;
  r.walkBack = true;
  std::set<std::pair<int64_t, int>> planned;
  PlanRadar(r, [&](std::vector<RadarPlanRow>&& rows) {
    for (const RadarPlanRow& row : rows) {
      const RadarSetup s = RadarPatchesAt(row.seed, row.chain, r.start);
      EXPECT_TRUE(s.patches[row.ring].shiny);
      EXPECT_EQ(s.patches[row.ring].x, row.x);
      EXPECT_EQ(JumpAhead(r.seed, static_cast<uint32_t>(row.frame)), row.seed);
      if (row.framesBack >= 0) EXPECT_EQ(Advance(row.dateSeed, static_cast<int>(row.framesBack)), row.seed);
      planned.insert({row.frame, row.chain});
    }
  });
  EXPECT_FALSE(planned.empty());
  // The plain list with only shiny frames gives the same frames per chain.
  for (int chain : r.chains) {
    RadarListRequest l;
    l.seed = r.seed;
    l.frameCount = r.frameCount;
    l.chain = chain;
    l.start = r.start;
    l.shinyOnly = true;
    ListRadarPatches(l, [&](std::vector<RadarListRow>&& rows) {
      for (const RadarListRow& row : rows) EXPECT_TRUE(planned.count({row.frame, chain})) << row.frame;
    });
  }
}

TEST(RadarPlan, BadRequestsAreRefused) {
  const auto none = [](std::vector<RadarPlanRow>&&) { FAIL(); };
  RadarPlanRequest r;
  r.chains = {};
  EXPECT_THROW(PlanRadar(r, none), ConvertError);
  r.chains = {1000};
  EXPECT_THROW(PlanRadar(r, none), ConvertError);
  PatchCreatureListRequest c;
  c.settings.shiny = true;
  EXPECT_THROW(ListPatchCreatures(c, [](std::vector<PatchCreatureRow>&&) { FAIL(); }), ConvertError);
}

}  // namespace
