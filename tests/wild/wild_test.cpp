#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/chatot.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/convert.h"
#include "wild/form.h"
#include "wild/search_path.h"
#include "wild/wild.h"

namespace {

// The i-th draw (1-based) after seed.
uint32_t D(uint32_t seed, int i) { return DrawOf(Advance(seed, i)); }

EncounterSettings At(WildVersion version, int bank, EncounterKind kind = EncounterKind::Grass) {
  EncounterSettings s;
  s.version = version;
  s.bank = bank;
  s.kind = kind;
  return s;
}

WildRow Make(const EncounterSettings& s, Lead lead, uint32_t seed, int syncNature = 0) {
  return EncounterAt(BuildTable(s), s, lead, syncNature, seed);
}

// The first seed from `start` on whose draws satisfy pred.
template <class Pred>
uint32_t FindSeed(Pred pred, uint32_t start = 0x12345678) {
  for (uint32_t s = start;; s = NextSeed(s))
    if (pred(s)) return s;
}

// PID pairs drawn from the draw after `from` until PID mod 25 is nature;
// returns the PID and sets `next` to the draw index after it.
uint32_t Pairs(uint32_t seed, int from, uint32_t nature, int& next) {
  for (int i = from;; i += 2) {
    const uint32_t pid = (D(seed, i + 1) << 16) | D(seed, i);
    if (pid % 25 == nature) {
      next = i + 2;
      return pid;
    }
  }
}

constexpr WildVersion kPt = WildVersion::Platinum, kD = WildVersion::Diamond, kP = WildVersion::Pearl;
constexpr int kRoute201 = 140, kFuego = 9, kRoute203 = 142, kCoronetB1F = 22, kEterna = 8;

TEST(WildData, CountsAndWellKnownLocations) {
  for (int v = 0; v < kVersionCount; ++v)
    EXPECT_EQ(LocationBanks(static_cast<WildVersion>(v), EncounterKind::Grass).size(), 171u);
  EXPECT_EQ(LocationBanks(kD, EncounterKind::Surf).size(), 53u);
  EXPECT_EQ(LocationBanks(kP, EncounterKind::SuperRod).size(), 53u);
  EXPECT_EQ(LocationBanks(kPt, EncounterKind::Surf).size(), 54u);
  EXPECT_STREQ(LocationName(kRoute201, EncounterKind::Grass), "201ばんどうろ");
  EXPECT_EQ(FindLocation("201ばんどうろ", kPt, EncounterKind::Grass), kRoute201);
  EXPECT_EQ(FindLocation("140", kD, EncounterKind::Grass), kRoute201);
  EXPECT_EQ(FindLocation("どこでもない", kD, EncounterKind::Grass), -1);

  // Route 201: Starly / Bidoof Lv 2-3; Platinum has Kricketot in slot 3.
  const EncounterTable d201 = BuildTable(At(kD, kRoute201));
  const int levels[12] = {2, 2, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(d201.entries[k].minLevel, levels[k]) << k;
    EXPECT_EQ(d201.entries[k].dex, k % 2 == 0 ? 396 : 399) << k;
  }
  EXPECT_EQ(BuildTable(At(kPt, kRoute201)).entries[3].dex, 401);
  // Route 203 surfing: Psyduck 20-30, 20-40, Golduck 30-40, 30-40, 20-40 in D/P.
  const EncounterTable d203 = BuildTable(At(kD, kRoute203, EncounterKind::Surf));
  const int surf[5][3] = {{54, 20, 30}, {54, 20, 40}, {55, 30, 40}, {55, 30, 40}, {55, 20, 40}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(d203.entries[k].dex, surf[k][0]);
    EXPECT_EQ(d203.entries[k].minLevel, surf[k][1]);
    EXPECT_EQ(d203.entries[k].maxLevel, surf[k][2]);
  }
  // Eterna Forest: Silcoon in Diamond, Cascoon in Pearl.
  EXPECT_STREQ(kSpecies[BuildTable(At(kD, kEterna)).entries[1].dex].name, "カラサリス");
  EXPECT_STREQ(kSpecies[BuildTable(At(kP, kEterna)).entries[1].dex].name, "マユルド");
  // Great Marsh area 5 has surfing only in Platinum.
  EXPECT_NO_THROW(BuildTable(At(kPt, 27, EncounterKind::Surf)));
  EXPECT_THROW(BuildTable(At(kD, 27, EncounterKind::Surf)), ConvertError);
  EXPECT_THROW(BuildTable(At(kD, kRoute201, EncounterKind::OldRod)), ConvertError);
  // Species facts and the version's items.
  EXPECT_STREQ(kSpecies[81].name, "コイル");
  EXPECT_EQ(kSpecies[81].genderRatio, 255);
  EXPECT_STREQ(kItemNames[HeldItems(kD, 125)[0]], "エレキブースター");
  EXPECT_EQ(HeldItems(kPt, 125)[0], 0);
  EXPECT_STREQ(kItemNames[HeldItems(kPt, 125)[1]], "エレキブースター");
  EXPECT_STREQ(kItemNames[HeldItems(kP, 126)[0]], "マグマブースター");
  EXPECT_STREQ(kItemNames[HeldItems(kD, 126)[1]], "マグマブースター");
}

TEST(WildData, ReplacementsAndDailySpecies) {
  EncounterSettings s = At(kD, kEterna);
  s.timeOfDay = TimeOfDay::Night;
  s.swarm = true;
  s.radar = true;
  s.gba = GbaCart::Emerald;
  const EncounterTable base = BuildTable(At(kD, kEterna));
  const EncounterTable t = BuildTable(s);
  const BankData& b = kBankData[static_cast<int>(kD)][kEterna];
  EXPECT_EQ(t.entries[0].dex, b.swarm[0]);
  EXPECT_EQ(t.entries[3].dex, b.night[1]);
  EXPECT_EQ(t.entries[8].dex, b.gba[2][0]);
  EXPECT_EQ(t.entries[11].dex, b.radar[3]);
  EXPECT_EQ(t.entries[6].dex, base.entries[6].dex);
  EXPECT_EQ(t.entries[3].minLevel, base.entries[3].minLevel);  // levels stay the slot's
  // Trophy Garden: Ditto only in Platinum's list, Porygon only in D/P's.
  EncounterSettings g = At(kPt, kTrophyGardenBank);
  g.daily = {132, 133};  // Ditto, Eevee
  EXPECT_EQ(BuildTable(g).entries[6].dex, 132);
  EXPECT_EQ(BuildTable(g).entries[7].dex, 133);
  g.daily = {137, 0};
  EXPECT_THROW(BuildTable(g), ConvertError);
  g.version = kD;
  EXPECT_EQ(BuildTable(g).entries[6].dex, 137);
  // Great Marsh: one species in both slots.
  EncounterSettings m = At(kPt, 23);
  m.daily = {DailySpecies(kPt, 23)[0], 0};
  EXPECT_EQ(BuildTable(m).entries[6].dex, m.daily[0]);
  EXPECT_EQ(BuildTable(m).entries[7].dex, m.daily[0]);
  EXPECT_TRUE(DailySpecies(kPt, kRoute201).empty());
}

// ---- The draws of one encounter, rule by rule --------------------------------

uint32_t GrassSlot(uint32_t d) {
  const uint32_t p = d / 656, bands[12] = {20, 40, 50, 60, 70, 80, 85, 90, 94, 98, 99, 100};
  uint32_t k = 0;
  while (p >= bands[k]) ++k;
  return k;
}

TEST(WildRules, NoLeadAndSynchronize) {
  const EncounterSettings s = At(kPt, kRoute201);
  for (uint32_t seed : {0u, 0x12345678u, 0xDEADBEEFu, 0x80000000u}) {
    const WildRow r = Make(s, Lead::None, seed);
    EXPECT_EQ(r.slot, GrassSlot(D(seed, 1)));
    const uint32_t nature = D(seed, 2) / 2622;
    int next = 0;
    EXPECT_EQ(r.pid, Pairs(seed, 3, nature, next));
    EXPECT_EQ(r.ivs, IVCompositeFromDraws(D(seed, next), D(seed, next + 1)));
    EXPECT_EQ(r.ivSeed, Advance(seed, next - 1));
    EXPECT_EQ(r.seed, seed);
  }
  // Synchronize: a check below 0x8000 gives the lead's nature, else a nature draw.
  const uint32_t hit = FindSeed([](uint32_t x) { return D(x, 2) < 0x8000 && D(x, 3) / 2622 != 7; });
  const WildRow a = Make(s, Lead::Synchronize, hit, 7);
  EXPECT_EQ(a.pid % 25, 7u);
  int next = 0;
  EXPECT_EQ(a.pid, Pairs(hit, 3, 7, next));
  const uint32_t miss = FindSeed([](uint32_t x) { return D(x, 2) >= 0x8000 && D(x, 3) / 2622 != 7; });
  const WildRow b = Make(s, Lead::Synchronize, miss, 7);
  EXPECT_EQ(b.pid % 25, D(miss, 3) / 2622);
  EXPECT_EQ(b.pid, Pairs(miss, 4, D(miss, 3) / 2622, next));
}

TEST(WildRules, MagnetPullAndStatic) {
  // Fuego Ironworks (Pt): Magnemite, Steel and Electric, in slots 1, 6 and 7.
  const EncounterSettings fuego = At(kPt, kFuego);
  const uint32_t typed[3] = {1, 6, 7};
  for (Lead lead : {Lead::MagnetPull, Lead::Static}) {
    for (uint32_t start : {1u, 2u, 3u}) {
      const uint32_t on = FindSeed([](uint32_t x) { return D(x, 1) < 0x8000; }, start * 0x1000193u);
      const WildRow r = Make(fuego, lead, on);
      EXPECT_EQ(r.slot, typed[D(on, 2) % 3]);
      EXPECT_EQ(r.pid % 25, D(on, 3) / 2622);
      const uint32_t off = FindSeed([](uint32_t x) { return D(x, 1) >= 0x8000; }, start * 0x1000193u);
      const WildRow q = Make(fuego, lead, off);
      EXPECT_EQ(q.slot, GrassSlot(D(off, 2)));
      EXPECT_EQ(q.pid % 25, D(off, 3) / 2622);
    }
  }
  // Route 201 has no Steel slot: the check still takes its draw.
  const uint32_t on = FindSeed([](uint32_t x) { return D(x, 1) < 0x8000; });
  const WildRow r = Make(At(kPt, kRoute201), Lead::MagnetPull, on);
  EXPECT_EQ(r.slot, GrassSlot(D(on, 2)));
  EXPECT_EQ(r.pid % 25, D(on, 3) / 2622);
}

TEST(WildRules, CuteCharm) {
  // Route 201's Starly (50 % female): d/3 != 0 charms; the ♀ lead gives a ♂.
  const EncounterSettings s = At(kPt, kRoute201);
  const uint32_t charm = FindSeed([](uint32_t x) { return GrassSlot(D(x, 1)) == 0 && D(x, 2) / 0x5556 != 0; });
  const WildRow f = Make(s, Lead::CuteCharmFemale, charm);
  const uint32_t nature = D(charm, 3) / 2622;
  EXPECT_TRUE(f.charmed);
  EXPECT_EQ(f.pid, nature + 25 * (127 / 25 + 1));
  EXPECT_EQ(f.gender, 0);
  EXPECT_EQ(f.ivs, IVCompositeFromDraws(D(charm, 4), D(charm, 5)));
  const WildRow m = Make(s, Lead::CuteCharmMale, charm);
  EXPECT_EQ(m.pid, nature);
  EXPECT_EQ(m.gender, 1);
  const uint32_t fail = FindSeed([](uint32_t x) { return GrassSlot(D(x, 1)) == 0 && D(x, 2) / 0x5556 == 0; });
  const WildRow n = Make(s, Lead::CuteCharmFemale, fail);
  EXPECT_FALSE(n.charmed);
  EXPECT_EQ(n.pid % 25, D(fail, 3) / 2622);
  // Magnemite is genderless: no charm draw at all.
  const uint32_t mag = FindSeed([](uint32_t x) { return GrassSlot(D(x, 1)) == 1; });
  const WildRow g = Make(At(kPt, kFuego), Lead::CuteCharmFemale, mag);
  EXPECT_EQ(g.dex, 81);
  EXPECT_FALSE(g.charmed);
  EXPECT_EQ(g.pid % 25, D(mag, 2) / 2622);
  EXPECT_EQ(g.gender, 2);
}

TEST(WildRules, PressureOnLandAndWater) {
  // Fuego: Magnemite Lv 29 (slot 1), 28 (6), 30 (7); Floatzel 29 (3) … 31 (8).
  const EncounterSettings fuego = At(kPt, kFuego);
  struct Case {
    uint32_t slot;
    bool top;
    int level;
  } cases[] = {{6, true, 30}, {6, false, 28}, {1, true, 30}, {3, true, 31}, {8, true, 31}, {0, true, 29}};
  for (const Case& c : cases) {
    const uint32_t seed =
        FindSeed([&c](uint32_t x) { return GrassSlot(D(x, 1)) == c.slot && (D(x, 2) >= 0x8000) == c.top; });
    const WildRow r = Make(fuego, Lead::Pressure, seed);
    EXPECT_EQ(r.slot, c.slot);
    EXPECT_EQ(r.level, c.level) << c.slot << " " << c.top;
    EXPECT_EQ(r.pid % 25, D(seed, 3) / 2622);
  }
  // Inside a radar patch there is no level draw.
  EncounterSettings radar = fuego;
  radar.radar = true;
  const uint32_t seed = FindSeed([](uint32_t x) { return GrassSlot(D(x, 1)) == 6 && D(x, 2) >= 0x8000; });
  const WildRow r = Make(radar, Lead::Pressure, seed);
  EXPECT_EQ(r.level, 28);
  EXPECT_EQ(r.pid % 25, D(seed, 2) / 2622);
  // Surfing (Pt Route 203, Psyduck 20-30 in slot 0): level draw, then d/2.
  const EncounterSettings surf = At(kPt, kRoute203, EncounterKind::Surf);
  const uint32_t top = FindSeed([](uint32_t x) { return D(x, 1) / 656 < 60 && D(x, 3) >= 0x8000; });
  EXPECT_EQ(Make(surf, Lead::Pressure, top).level, 30);
  EXPECT_EQ(Make(surf, Lead::Pressure, top).pid % 25, D(top, 4) / 2622);
  EXPECT_EQ(Make(surf, Lead::None, top).level, D(top, 2) % 11 + 20);
  EXPECT_EQ(Make(surf, Lead::None, top).pid % 25, D(top, 3) / 2622);
  const uint32_t low = FindSeed([](uint32_t x) { return D(x, 1) / 656 < 60 && D(x, 3) < 0x8000; });
  EXPECT_EQ(Make(surf, Lead::Pressure, low).level, D(low, 2) % 11 + 20);
}

TEST(WildRules, FishingBiteAndFeebas) {
  // Old rod, rate 25: a bite when d/100 < 25; good and super rods band 40/80/95/99.
  const EncounterSettings old = At(kD, kRoute203, EncounterKind::OldRod);
  const uint32_t bite = FindSeed([](uint32_t x) { return D(x, 1) / 656 < 25; });
  const WildRow r = Make(old, Lead::None, bite);
  EXPECT_TRUE(r.bite);
  EXPECT_EQ(r.dex, 129);
  const uint32_t none = FindSeed([](uint32_t x) { return D(x, 1) / 656 >= 25; });
  EXPECT_FALSE(Make(old, Lead::None, none).bite);
  const EncounterSettings super = At(kD, kRoute203, EncounterKind::SuperRod);
  const uint32_t s2 =
      FindSeed([](uint32_t x) { return D(x, 1) / 656 < 75 && D(x, 2) / 656 >= 80 && D(x, 2) / 656 < 95; });
  EXPECT_EQ(Make(super, Lead::None, s2).slot, 2);
  // Mt. Coronet B1F: a tile test after the bite; on a Feebas tile d/2 != 0 gives Feebas.
  EncounterSettings feebas = At(kD, kCoronetB1F, EncounterKind::GoodRod);
  feebas.feebasTile = true;
  const uint32_t f = FindSeed([](uint32_t x) { return D(x, 1) / 656 < 50 && D(x, 2) >= 0x8000; });
  const WildRow fr = Make(feebas, Lead::None, f);
  EXPECT_EQ(fr.dex, kFeebasDex);
  EXPECT_EQ(fr.level, D(f, 4) % 11 + 10);
  EXPECT_EQ(fr.pid % 25, D(f, 5) / 2622);
  const uint32_t g = FindSeed([](uint32_t x) { return D(x, 1) / 656 < 50 && D(x, 2) < 0x8000; });
  EXPECT_NE(Make(feebas, Lead::None, g).dex, kFeebasDex);
  feebas.feebasTile = false;
  const WildRow off = Make(feebas, Lead::None, f);
  EXPECT_NE(off.dex, kFeebasDex);
  EXPECT_EQ(off.pid % 25, D(f, 5) / 2622);  // the tile test is drawn all the same
}

TEST(WildRules, HeldItemsAndCompoundEyes) {
  // Fuego's Magnemite has a rare item only (Metal Coat): the draw after the
  // IVs, d % 100, gives it from 95 (Compound Eyes: from 80).
  const EncounterSettings fuego = At(kPt, kFuego);
  for (Lead lead : {Lead::None, Lead::CompoundEyes}) {
    for (uint32_t start = 1; start < 40; ++start) {
      const uint32_t seed = FindSeed([](uint32_t x) { return GrassSlot(D(x, 1)) == 1; }, start * 0x9E3779B9u);
      const WildRow r = Make(fuego, lead, seed);
      const uint32_t roll = DrawOf(Advance(r.ivSeed, 3)) % 100;
      const uint32_t rare = lead == Lead::CompoundEyes ? 80 : 95;
      EXPECT_EQ(r.item != 0, roll >= rare) << roll;
      if (r.item) {
        EXPECT_STREQ(kItemNames[r.item], "メタルコート");
      }
    }
  }
}

// ---- Generator and searcher --------------------------------------------------

TEST(WildList, FramesFiltersAndErrors) {
  WildListRequest q;
  q.encounter = At(kPt, kRoute201);
  q.seed = 0x01020304;
  q.firstFrame = 5;
  q.frameCount = 100;
  RunProgress c;
  std::vector<WildRow> rows;
  auto sink = [&rows](std::vector<WildRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); };
  WildOutcome o = ListWild(q, c, sink);
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[0].frame, 5);
  EXPECT_EQ(rows[0].seed, Advance(0x01020304, 5));
  EXPECT_EQ(rows[99].seed, Advance(0x01020304, 104));
  // A long list (more frames than the list keeps seeds of) gives at every
  // frame the encounter made from that frame's seed alone.
  {
    WildListRequest l;
    l.encounter = At(kD, kRoute203, EncounterKind::Surf);
    l.lead = Lead::Synchronize;
    l.syncNature = 5;
    l.seed = 0x89ABCDEF;
    l.frameCount = 30000;
    std::vector<WildRow> all;
    ListWild(l, c, [&all](std::vector<WildRow>&& b) { all.insert(all.end(), b.begin(), b.end()); });
    ASSERT_EQ(all.size(), 30000u);
    const EncounterTable table = BuildTable(l.encounter);
    for (const WildRow& f : all) {
      const WildRow one = EncounterAt(table, l.encounter, l.lead, l.syncNature, f.seed);
      ASSERT_EQ(f.pid, one.pid) << f.frame;
      ASSERT_EQ(f.ivSeed, one.ivSeed) << f.frame;
    }
  }
  // Chatot heard at a frame takes the frame's first draw.
  for (const WildRow& r : {rows[0], rows[57]}) EXPECT_EQ(r.band, ChatotBand(ChatotPitch(D(r.seed, 1))));
  q.currentSeed = false;
  rows.clear();
  ListWild(q, c, sink);
  EXPECT_EQ(rows[0].seed, Advance(0x01020304, 4));
  // Filters: nature and slot.
  q.filter.nature = 3;
  q.filter.slotOn.fill(false);
  q.filter.slotOn[0] = true;
  rows.clear();
  o = ListWild(q, c, sink);
  for (const WildRow& r : rows) {
    EXPECT_EQ(r.pid % 25, 3u);
    EXPECT_EQ(r.slot, 0);
  }
  // Rods: bites only, no bites only.
  WildListRequest f;
  f.encounter = At(kD, kRoute203, EncounterKind::OldRod);
  f.frameCount = 200;
  f.filter.bite = BiteChoice::NoBitesOnly;
  rows.clear();
  ListWild(f, c, sink);
  ASSERT_FALSE(rows.empty());
  for (const WildRow& r : rows) EXPECT_FALSE(r.bite);
  EXPECT_EQ(TsvLine(WildListColumns(), rows[0]).find("コイキング"), std::string::npos);
  // Bad requests.
  WildListRequest bad;
  bad.frameCount = -1;
  EXPECT_THROW(ListWild(bad, c, sink), ConvertError);
  bad = WildListRequest{};
  bad.filter.ivMin[2] = 40;
  EXPECT_THROW(ListWild(bad, c, sink), ConvertError);
  bad = WildListRequest{};
  bad.encounter.bank = 500;
  EXPECT_THROW(ListWild(bad, c, sink), ConvertError);
}

TEST(WildSearch, EveryNaturePositionAndDateSeed) {
  // A PID pair preceded by rejected pairs: the nature draw can sit at each
  // even distance back until a pair that would itself have matched.
  WildSearchRequest q;
  q.encounter = At(kPt, kRoute201);
  // Without a lead: the slot draw, then the nature draw at t, then pairs.
  auto positions = [](uint32_t ivSeed, uint32_t nature) {
    std::vector<uint32_t> starts;
    for (uint32_t t = PrevSeed(PrevSeed(ivSeed));; t = PrevSeed(PrevSeed(t))) {
      if (DrawOf(t) / 2622 == nature) starts.push_back(PrevSeed(PrevSeed(t)));
      if (((DrawOf(t) << 16) | DrawOf(PrevSeed(t))) % 25 == nature) return starts;
    }
  };
  const uint32_t seed = FindSeed([&](uint32_t x) {
    const WildRow w = Make(q.encounter, Lead::None, x);
    return positions(w.ivSeed, w.pid % 25).size() >= 3;
  });
  const WildRow r = Make(q.encounter, Lead::None, seed);
  const std::vector<uint32_t> want = positions(r.ivSeed, r.pid % 25);
  for (int k = 0; k < 6; ++k) q.filter.ivMin[k] = q.filter.ivMax[k] = static_cast<int>((r.ivs >> (5 * k)) & 31);
  q.leads.fill(true);
  q.maxRows = 1000;
  for (bool even : {true, false}) {
    q.evenOnly = even;
    RunProgress c;
    std::vector<WildRow> rows;
    SearchWild(q, c, [&rows](std::vector<WildRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    std::vector<uint32_t> got;
    for (const WildRow& x : rows)
      if (x.lead == static_cast<uint8_t>(Lead::None) && x.ivSeed == r.ivSeed) got.push_back(x.seed);
    EXPECT_EQ(got, want);
    EXPECT_NE(std::find(got.begin(), got.end(), seed), got.end());
    // The nearest date-shaped seed, as the time-adjustment search names it.
    for (const WildRow& x : rows) {
      char line[64];
      std::snprintf(line, sizeof line, "% 7d回前の0x%08X ", static_cast<int>(x.frame), x.dateSeed);
      EXPECT_EQ(FindTimeSeedBefore(x.seed, q.dateMin, q.dateMax, q.walkLimit, q.evenOnly),
                x.frame >= 0 ? std::string(line) : std::string("  見つかりませんでした  "));
    }
  }
  WildSearchRequest bad = q;
  bad.leads.fill(false);
  RunProgress c;
  EXPECT_THROW(SearchWild(bad, c, [](std::vector<WildRow>&&) {}), ConvertError);
}

TEST(WildSearch, RandomRoundTrips) {
  std::mt19937 rng(20261215);
  int checked = 0;
  const Lead leads[] = {Lead::None,       Lead::Synchronize, Lead::CuteCharmMale, Lead::CuteCharmFemale,
                        Lead::MagnetPull, Lead::Static,      Lead::Pressure,      Lead::CompoundEyes};
  for (int round = 0; round < 200; ++round) {
    EncounterSettings s;
    s.version = static_cast<WildVersion>(rng() % 3);
    s.kind = static_cast<EncounterKind>(rng() % 5);
    const std::vector<int> banks = LocationBanks(s.version, s.kind);
    s.bank = banks[rng() % banks.size()];
    if (round % 10 == 0) {  // now and then a place with species of the day
      s.kind = EncounterKind::Grass;
      s.bank = round % 20 == 0 ? kTrophyGardenBank : kGreatMarshFirstBank + static_cast<int>(rng() % 6);
    }
    s.timeOfDay = static_cast<TimeOfDay>(rng() % 3);
    s.swarm = rng() % 2;
    s.radar = rng() % 2;
    s.gba = static_cast<GbaCart>(rng() % 6);
    s.feebasTile = rng() % 2;
    const std::vector<uint16_t> daily = DailySpecies(s.version, s.bank);
    if (!daily.empty() && s.kind == EncounterKind::Grass)
      s.daily = {daily[rng() % daily.size()], daily[rng() % daily.size()]};
    const Lead lead = leads[rng() % 8];
    const int sync = static_cast<int>(rng() % 25);
    // A frame of the generator with a creature.
    WildListRequest g;
    g.encounter = s;
    g.lead = lead;
    g.syncNature = sync;
    g.seed = static_cast<uint32_t>(rng());
    g.frameCount = 300;
    g.filter.bite = BiteChoice::BitesOnly;
    RunProgress c;
    std::vector<WildRow> frames;
    ListWild(g, c, [&frames](std::vector<WildRow>&& b) { frames.insert(frames.end(), b.begin(), b.end()); });
    // Each listed frame is the encounter made from its seed (the list reuses
    // the draws of the frames before it).
    for (const WildRow& f : frames) {
      const WildRow one = EncounterAt(BuildTable(s), s, lead, sync, f.seed);
      EXPECT_EQ(f.pid, one.pid) << round;
      EXPECT_EQ(f.ivs, one.ivs) << round;
      EXPECT_EQ(f.ivSeed, one.ivSeed) << round;
      EXPECT_EQ(f.slot, one.slot) << round;
      EXPECT_EQ(f.level, one.level) << round;
      EXPECT_EQ(f.item, one.item) << round;
    }
    if (frames.empty()) continue;
    ++checked;
    const WildRow want = frames[rng() % frames.size()];
    WildSearchRequest q;
    q.encounter = s;
    q.leads.fill(false);
    q.leads[static_cast<size_t>(lead)] = true;
    q.syncNature = lead == Lead::Synchronize ? sync : -1;
    for (int k = 0; k < 6; ++k) q.filter.ivMin[k] = q.filter.ivMax[k] = static_cast<int>((want.ivs >> (5 * k)) & 31);
    q.walkLimit = 2000;
    std::vector<WildRow> found;
    SearchWild(q, c, [&found](std::vector<WildRow>&& b) { found.insert(found.end(), b.begin(), b.end()); });
    bool hit = false;
    for (const WildRow& x : found) {
      hit |= x.seed == want.seed;
      // Replayed through the generator at its seed and frame: the same encounter.
      WildListRequest rp;
      rp.encounter = s;
      rp.lead = static_cast<Lead>(x.lead);
      rp.syncNature = x.syncNature;
      rp.seed = x.frame >= 0 ? x.dateSeed : x.seed;
      rp.firstFrame = x.frame >= 0 ? x.frame : 0;
      rp.frameCount = 1;
      std::vector<WildRow> again;
      ListWild(rp, c, [&again](std::vector<WildRow>&& b) { again.insert(again.end(), b.begin(), b.end()); });
      ASSERT_EQ(again.size(), 1u);
      EXPECT_EQ(again[0].slot, x.slot) << round;
      EXPECT_EQ(again[0].pid, x.pid) << round;
      EXPECT_EQ(again[0].ivs, x.ivs) << round;
    }
    EXPECT_TRUE(hit) << "round " << round << " bank " << s.bank << " lead " << static_cast<int>(lead);
  }
  EXPECT_GE(checked, 150);  // most rounds had an encounter to look for
}

// The searcher's speed-ups (batched recovery, the first draws checked before
// the whole encounter) against the plain path on random places, leads and
// filters: the same rows, field for field, in the same order, and the same
// outcome, a row limit that cuts the search short included.
TEST(WildSearch, FastPathsFindWhatThePlainPathFinds) {
  std::mt19937 rng(24);
  auto rowsOf = [](const WildSearchRequest& q, WildSearchPath path, WildOutcome& o) {
    RunProgress c;
    std::vector<WildRow> rows;
    o = SearchWildBy(
        q, c, [&rows](std::vector<WildRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); }, path);
    return rows;
  };
  // The rows of every path against the plain path's; their count.
  auto compare = [&rowsOf](const WildSearchRequest& q, int round) {
    WildOutcome plain, fast;
    const std::vector<WildRow> want = rowsOf(q, kPlainWildSearch, plain);
    for (WildSearchPath path : {WildSearchPath{}, WildSearchPath{true, false}, WildSearchPath{false, true}}) {
      const std::vector<WildRow> got = rowsOf(q, path, fast);
      EXPECT_EQ(got.size(), want.size()) << round;
      EXPECT_EQ(fast.truncated, plain.truncated) << round;
      EXPECT_EQ(fast.rows, plain.rows) << round;
      EXPECT_EQ(fast.capIvs, plain.capIvs) << round;
      for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
        EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(WildRow)), 0) << round << " row " << i;
      }
    }
    return want.size();
  };
  size_t total = 0;
  for (int round = 0; round < 60; ++round) {
    WildSearchRequest q;
    q.encounter.version = static_cast<WildVersion>(rng() % 3);
    q.encounter.kind = static_cast<EncounterKind>(rng() % 5);
    const std::vector<int> banks = LocationBanks(q.encounter.version, q.encounter.kind);
    q.encounter.bank = banks[rng() % banks.size()];
    q.encounter.feebasTile = rng() % 2;
    q.encounter.radar = rng() % 2;
    for (auto& on : q.leads) on = rng() % 3 == 0;
    q.leads[rng() % kLeadCount] = true;
    q.syncNature = static_cast<int>(rng() % 26) - 1;
    WildFilter& f = q.filter;
    for (size_t k = 0; k < 6; ++k) {
      f.ivMin[k] = static_cast<int>(rng() % 32);
      f.ivMax[k] = std::min(31, f.ivMin[k] + (k < 2 || k == 5 ? 2 : 0));
    }
    if (rng() % 2) f.nature = static_cast<int>(rng() % 25);
    if (rng() % 3 == 0) f.ability = static_cast<int>(rng() % 2);
    if (rng() % 3 == 0) f.gender = static_cast<int>(rng() % 3);
    if (rng() % 2)
      for (auto& on : f.slotOn) on = rng() % 3 == 0;
    if (rng() % 4 == 0) f.hpType = static_cast<int>(rng() % 16);
    if (rng() % 6 == 0) f.shinyOnly = true;
    q.walkLimit = 3000;
    q.maxRows = round % 5 == 0 ? 3 : 1000;
    total += compare(q, round);
  }
  EXPECT_GT(total, 100u);  // the filters let enough rows through to compare
  // No filter and two IVs free: thousands of seeds in a batch, walked a few
  // hundred at a time.
  WildSearchRequest wide;
  wide.encounter.bank = 117;
  wide.leads[static_cast<size_t>(Lead::Synchronize)] = true;
  wide.filter.ivMin = {31, 31, 31, 0, 0, 0};
  wide.filter.ivMax = {31, 31, 31, 31, 0, 31};
  wide.walkLimit = 200;
  wide.maxRows = kMaxWildRows;
  EXPECT_GT(compare(wide, -1), 10000u);
}

}  // namespace

// The command line's words for slots, bite and leads read into the values the
// page takes from its boxes and combos.
TEST(WildForm, CommandLineWordsReadIntoValues) {
  std::array<bool, 12> slots{};
  slots.fill(true);
  EXPECT_EQ(ReadSlots(""), slots);
  slots.fill(false);
  EXPECT_EQ(ReadSlots("none"), slots);
  slots[0] = slots[3] = slots[11] = true;
  EXPECT_EQ(ReadSlots("0, 3,11"), slots);
  std::array<bool, kLeadCount> leads{};
  EXPECT_EQ(ReadLeads(""), leads);
  leads[static_cast<size_t>(Lead::Synchronize)] = leads[static_cast<size_t>(Lead::MagnetPull)] = true;
  EXPECT_EQ(ReadLeads("sync,じりょく"), leads);
  leads.fill(true);
  EXPECT_EQ(ReadLeads("all"), leads);
  EXPECT_EQ(ReadBite(""), BiteChoice::Any);
  EXPECT_EQ(ReadBite("both"), BiteChoice::Any);
  EXPECT_EQ(ReadBite("yes"), BiteChoice::BitesOnly);
  EXPECT_EQ(ReadBite("no"), BiteChoice::NoBitesOnly);
  for (const char* bad : {"12", "-1", "x", "1,,2"}) EXPECT_THROW(ReadSlots(bad), ConvertError) << bad;
  EXPECT_THROW(ReadLeads("sync,x"), ConvertError);
  EXPECT_THROW(ReadBite("釣れたときだけ"), ConvertError);
}

namespace {

// A search cut short by its limit keeps the best spreads: the IVs go from 31
// down (HP outermost, storage order), the rows are the first ones of a longer
// search and the outcome names the combination the limit was reached at.
TEST(WildSearch, ACappedSearchKeepsTheBestSpreads) {
  WildSearchRequest q;
  q.encounter.bank = 117;
  q.filter.ivMin = {29, 29, 29, 0, 0, 0};
  q.filter.ivMax = {31, 31, 31, 31, 31, 31};
  q.filter.nature = 3;
  auto rowsOf = [](const WildSearchRequest& r, WildOutcome& o) {
    RunProgress c;
    std::vector<WildRow> rows;
    o = SearchWild(r, c, [&rows](std::vector<WildRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    return rows;
  };
  WildOutcome wide, capped;
  q.maxRows = 2000;
  const std::vector<WildRow> more = rowsOf(q, wide);
  q.maxRows = 300;
  const std::vector<WildRow> first = rowsOf(q, capped);
  ASSERT_TRUE(wide.truncated);
  ASSERT_TRUE(capped.truncated);
  ASSERT_EQ(first.size(), 300u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(std::memcmp(&first[i], &more[i], sizeof(WildRow)), 0) << i;
  EXPECT_EQ(capped.capIvs, more[300].ivs);
  auto key = [](uint32_t ivs) {
    uint32_t k = 0;
    for (int s = 0; s < 6; ++s) k = k << 5 | ((ivs >> (5 * s)) & 31);
    return k;
  };
  for (size_t i = 1; i < more.size(); ++i) ASSERT_GE(key(more[i - 1].ivs), key(more[i].ivs)) << i;
  EXPECT_EQ(first.front().ivs & 0x7FFF, 0x7FFFu);  // H, A and B 31
}

}  // namespace
