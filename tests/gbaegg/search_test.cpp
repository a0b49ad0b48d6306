// The lists and searches against the egg and ID of one position: random
// eggs are found again by what they are, every row found is the egg of its
// position, and the limits and the stop request end a run cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/prng.h"
#include "gbaegg/gbaegg.h"
#include "platform/convert.h"

namespace {

bool Same(const GbaEggRow& a, const GbaEggRow& b) {
  return a.heldSeed == b.heldSeed && a.heldAdvance == b.heldAdvance && a.frameSeed == b.frameSeed &&
         a.redraws == b.redraws && a.pickupSeed == b.pickupSeed && a.pickupAdvance == b.pickupAdvance &&
         a.timing == b.timing && a.pid == b.pid && a.ivs == b.ivs && a.from == b.from && a.dex == b.dex &&
         a.gender == b.gender && a.shiny == b.shiny && a.passes == b.passes;
}

EggSetup RandomSetup(std::mt19937& g) {
  EggSetup s;
  s.family = static_cast<GbaFamily>(g() % 3);
  s.compat = std::array<int, 3>{20, 50, 70}[g() % 3];
  s.dex = std::array<uint16_t, 4>{1, 29, 314, 152}[g() % 4];
  for (auto& p : s.parents)
    for (auto& v : p) v = static_cast<uint8_t>(g() % 32);
  s.tid = g() & 0xFFFF;
  s.sid = g() & 0xFFFF;
  if (s.family == GbaFamily::Emerald && g() % 2) s.everstoneNature = static_cast<int>(g() % 25);
  return s;
}

EggTiming RandomTiming(std::mt19937& g, GbaFamily f) {
  return static_cast<EggTiming>(g() % (f == GbaFamily::Emerald ? 3 : 4));
}

std::vector<GbaEggRow> Collect(const GbaEggSearchRequest& r, GbaEggOutcome* out = nullptr) {
  std::vector<GbaEggRow> rows;
  const GbaEggOutcome o =
      SearchGbaEggs(r, [&rows](std::vector<GbaEggRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  if (out) *out = o;
  return rows;
}

// The filter that wants exactly this egg's nature and IVs.
EggFilter Wanting(const GbaEggRow& e) {
  EggFilter f;
  f.natures = 1u << (e.pid % 25);
  for (size_t i = 0; i < 6; ++i) f.ivMin[i] = f.ivMax[i] = static_cast<int>((e.ivs >> (5 * i)) & 31);
  return f;
}

TEST(GbaEggSearch, RandomEggsAreFoundAtTheirPositionsAndEveryRowIsItsPositionsEgg) {
  std::mt19937 g(36);
  int found = 0;
  for (int round = 0; round < 120; ++round) {
    const EggSetup s = RandomSetup(g);
    const bool emerald = s.family == GbaFamily::Emerald;
    const uint32_t heldSeed = emerald ? 0 : g() & 0xFFFF, pickupSeed = emerald ? 0 : g() & 0xFFFF;
    const int64_t held = g() % 3000, pickup = g() % 3000;
    EmeraldFrames frames;
    frames.calibration = static_cast<int>(g() % 40);
    frames.redraws = static_cast<int>(g() % 3);
    frames.matchCallDraws = static_cast<int>(g() % 2);
    const EggTiming timing = RandomTiming(g, s.family);
    const std::optional<GbaEggRow> egg = GbaEggAt(s, heldSeed, held, frames, pickupSeed, pickup, timing);
    if (!egg) continue;
    ++found;
    GbaEggSearchRequest r;
    r.setup = s;
    r.filter = Wanting(*egg);
    if (g() % 2) r.filter.shinyOnly = egg->shiny != 0;
    r.heldSeeds = {heldSeed ^ 1, heldSeed};
    r.pickupSeeds = {pickupSeed, pickupSeed ^ 2};
    if (emerald) r.heldSeeds = r.pickupSeeds = {0};
    r.heldMin = std::max<int64_t>(0, held - 50);
    r.heldMax = held + 50;
    r.pickupMin = std::max<int64_t>(0, pickup - 30);
    r.pickupMax = pickup + 30;
    r.frames = frames;
    r.frames.redraws = 0;
    r.redrawsMax = 2;
    r.timings = {true, true, true, !emerald};
    r.maxRows = 100000;
    const std::vector<GbaEggRow> rows = Collect(r);
    bool hit = false;
    for (const GbaEggRow& row : rows) {
      hit = hit || Same(row, *egg);
      EmeraldFrames at = frames;
      at.redraws = row.redraws;
      const std::optional<GbaEggRow> again = GbaEggAt(s, row.heldSeed, row.heldAdvance, at, row.pickupSeed,
                                                      row.pickupAdvance, static_cast<EggTiming>(row.timing));
      ASSERT_TRUE(again);
      EXPECT_TRUE(Same(*again, row)) << round;
      EXPECT_EQ(row.pid % 25, egg->pid % 25);
      EXPECT_EQ(row.ivs, egg->ivs);
    }
    EXPECT_TRUE(hit) << "round " << round << " family " << static_cast<int>(s.family);

    // The list of the egg's own seeds and windows shows it at its place.
    GbaEggListRequest l;
    l.setup = s;
    l.heldSeed = heldSeed;
    l.pickupSeed = pickupSeed;
    l.heldFirst = held;
    l.heldCount = 3;
    l.pickupFirst = std::max<int64_t>(0, pickup - 2);
    l.pickupCount = 5;
    l.frames = frames;
    l.timing = timing;
    std::vector<GbaEggRow> listed;
    ListGbaEggs(l, [&listed](std::vector<GbaEggRow>&& b) { listed.insert(listed.end(), b.begin(), b.end()); });
    const auto at =
        std::find_if(listed.begin(), listed.end(), [&](const GbaEggRow& x) { return x.pickupAdvance == pickup; });
    ASSERT_NE(at, listed.end());
    EXPECT_TRUE(Same(*at, *egg)) << round;
    for (size_t k = 1; k < listed.size(); ++k) EXPECT_LE(listed[k - 1].heldAdvance, listed[k].heldAdvance);
  }
  EXPECT_GT(found, 30);
}

TEST(GbaEggSearch, ShinySearchOfRubySapphireFindsEveryShinyPair) {
  // Compare the indexed join against a plain walk over every pair.
  EggSetup s;
  s.family = GbaFamily::RubySapphire;
  s.tid = 12345;
  s.sid = 54321;
  GbaEggSearchRequest r;
  r.setup = s;
  r.heldSeeds = {0x5A0, 0x1234};
  r.pickupSeeds = {0x5A0};
  r.heldMax = 3000;
  r.pickupMax = 3000;
  r.filter.shinyOnly = true;
  r.maxRows = 100000;
  const std::vector<GbaEggRow> rows = Collect(r);
  std::vector<std::pair<uint32_t, int64_t>> lows;
  for (uint32_t seed : r.heldSeeds)
    for (int64_t h = 0; h <= r.heldMax; ++h)
      if (auto low = HeldLowHalf(Gen3Rng{JumpAhead(seed, static_cast<uint32_t>(h))}, 70)) lows.push_back({*low, h});
  size_t expected = 0;
  for (int64_t p = 0; p <= r.pickupMax; ++p) {
    const uint16_t high = PickUpEgg(s.family, Gen3Rng{JumpAhead(0x5A0, static_cast<uint32_t>(p))},
                                    GapsOf(s.family, EggTiming::Normal), s.parents)
                              .high;
    for (const auto& [low, h] : lows)
      if (ShinyKind((uint32_t{high} << 16) | low, s.tid, s.sid)) ++expected;
  }
  EXPECT_EQ(rows.size(), expected);
  EXPECT_GT(expected, 0u);
  for (const GbaEggRow& row : rows) EXPECT_NE(row.shiny, 0);
}

TEST(GbaEggSearch, LimitsAndStop) {
  GbaEggSearchRequest r;
  r.setup.family = GbaFamily::Emerald;
  r.filter.natures = 1;  // Hardy only
  r.maxRows = 10;
  GbaEggOutcome out;
  const std::vector<GbaEggRow> first = Collect(r, &out);
  EXPECT_TRUE(out.truncated);
  // The same rows lead the run without the limit.
  r.maxRows = 100000;
  const std::vector<GbaEggRow> all = Collect(r, &out);
  EXPECT_FALSE(out.truncated);
  ASSERT_EQ(first.size(), 10u);
  ASSERT_GT(all.size(), 10u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(Same(first[i], all[i])) << i;
  RunProgress p;
  p.stop = true;
  r.progress = &p;
  r.maxRows = 1000000;
  Collect(r, &out);
  EXPECT_TRUE(out.stopped);
  // Refused before any row.
  r.progress = nullptr;
  r.setup.compat = 40;
  EXPECT_THROW(Collect(r), ConvertError);
  r.setup.compat = 70;
  r.timings = {false, false, false, true};
  EXPECT_THROW(Collect(r), ConvertError);  // Emerald has no Mixed
  r.timings = {true, false, false, false};
  r.setup.family = GbaFamily::RubySapphire;
  r.setup.everstoneNature = 3;
  EXPECT_THROW(Collect(r), ConvertError);
  r.setup.everstoneNature = -1;
  r.heldMax = 20000000;
  EXPECT_THROW(Collect(r), ConvertError);
}

TEST(GbaIdSearch, RandomIdsAreFoundAndTheListAgrees) {
  std::mt19937 g(3636);
  for (int round = 0; round < 40; ++round) {
    const GbaFamily f = static_cast<GbaFamily>(g() % 3);
    const uint16_t seed = static_cast<uint16_t>(g());
    const int64_t adv = g() % 500;
    const GbaIdRow want = GbaIdAt(f, seed, adv);
    GbaIdSearchRequest r;
    r.family = f;
    r.advanceMin = 0;
    r.advanceMax = 600;
    if (g() % 2) {
      r.want.tid = want.tid;
      r.want.sid = want.sid;
    } else {
      r.want.shinyPid = (uint32_t{want.tid} << 16) | want.sid;  // shiny for the pair
      r.want.tid = want.tid;
    }
    if (f == GbaFamily::RubySapphire) r.seeds = {seed, static_cast<uint32_t>(seed ^ 0x40)};
    std::vector<GbaIdRow> rows;
    SearchGbaIds(r, [&rows](std::vector<GbaIdRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    bool hit = false;
    for (const GbaIdRow& row : rows) {
      const GbaIdRow again = GbaIdAt(f, static_cast<uint16_t>(row.seed), row.advance);
      EXPECT_EQ(again.tid, row.tid);
      EXPECT_EQ(again.sid, row.sid);
      EXPECT_TRUE(r.want.Accepts(row.tid, row.sid));
      hit = hit || (row.seed == seed && row.advance == adv);
    }
    EXPECT_TRUE(hit) << round;
    GbaIdListRequest l;
    l.family = f;
    l.seed = seed;
    l.first = adv;
    l.count = 1;
    std::vector<GbaIdRow> listed;
    ListGbaIds(l, [&listed](std::vector<GbaIdRow>&& b) { listed.insert(listed.end(), b.begin(), b.end()); });
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].tid, want.tid);
    EXPECT_EQ(listed[0].sid, want.sid);
  }
}

TEST(GbaIdSearch, SecretIdOnlyScansEveryTimerValue) {
  GbaIdSearchRequest r;
  r.family = GbaFamily::FireRedLeafGreen;
  r.advanceMax = 3;
  r.want.sid = 59774;
  std::vector<GbaIdRow> rows;
  const GbaIdOutcome out =
      SearchGbaIds(r, [&rows](std::vector<GbaIdRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  EXPECT_EQ(out.total, 65536u * 4);
  bool zero = false;
  for (const GbaIdRow& row : rows) zero = zero || (row.tid == 0 && row.advance == 1);
  EXPECT_TRUE(zero);
}

}  // namespace
