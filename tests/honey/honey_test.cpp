#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/species.h"
#include "core/values.h"
#include "draws.h"
#include "honey/honey.h"
#include "platform/convert.h"
#include "wild/wild.h"

namespace {

constexpr int kPt = 2;
constexpr uint16_t kMunchlax = 446;
const StoredTree kNewTree{};

// ---- Slathering ---------------------------------------------------------------

// The group roll is the first draw of a tree that was not slathered last:
// RandMod(100) = draw / 656, each side of every boundary.
TEST(Slathering, GroupRollSplitsNormalAndMunchlaxTrees) {
  struct Case {
    bool munchlaxTree;
    uint32_t draw;
    TreeGroup group;
  } cases[] = {
      {false, 0, TreeGroup::None},     {false, 6559, TreeGroup::None},    {false, 6560, TreeGroup::Rare},
      {false, 19679, TreeGroup::Rare}, {false, 19680, TreeGroup::Normal}, {false, 65535, TreeGroup::Normal},
      {true, 0, TreeGroup::Munchlax},  {true, 655, TreeGroup::Munchlax},  {true, 656, TreeGroup::None},
      {true, 6559, TreeGroup::None},   {true, 6560, TreeGroup::Normal},   {true, 19679, TreeGroup::Normal},
      {true, 19680, TreeGroup::Rare},  {true, 65535, TreeGroup::Rare},
  };
  for (const Case& c : cases) {
    const Slathering s = SlatherAt(SeedWithDraw(1, c.draw), kPt, c.munchlaxTree, kNewTree);
    EXPECT_EQ(s.group, c.group) << c.munchlaxTree << " " << c.draw;
    EXPECT_FALSE(s.kept);
    EXPECT_EQ(s.bare, c.group == TreeGroup::None);
    EXPECT_EQ(s.draws, c.group == TreeGroup::None ? 2 : 3);
  }
}

// The slot is the second draw: 0-4 slot 5, 5-9 slot 4, 10-19 slot 3, 20-39
// slot 2, 40-59 slot 1, 60-99 slot 0; the species comes from the group's table.
TEST(Slathering, SlotRollAndSpecies) {
  struct Case {
    uint32_t draw;
    uint8_t slot;
  } cases[] = {{3279, 5},  {3280, 4},  {6559, 4},  {6560, 3},  {13119, 3}, {13120, 2},
               {26239, 2}, {26240, 1}, {39359, 1}, {39360, 0}, {65535, 0}};
  for (const Case& c : cases) {
    // First draw 40000: group normal (60) on a normal tree.
    const Slathering s = SlatherAt(SeedWithDraws(1, 40000, 40000 + 600, c.draw), kPt, false, kNewTree);
    EXPECT_EQ(s.group, TreeGroup::Normal);
    EXPECT_EQ(s.slot, c.slot) << c.draw;
    EXPECT_EQ(s.dex, kHoneyTables[kPt][0][c.slot]);
  }
  // Platinum's normal table starts with Combee, Diamond's with Wurmple.
  EXPECT_EQ(SlatherAt(SeedWithDraws(1, 40000, 40600, 65535), kPt, false, kNewTree).dex, 415);
  EXPECT_EQ(SlatherAt(SeedWithDraws(1, 40000, 40600, 65535), 0, false, kNewTree).dex, 265);
}

// Shakes are the last draw, by group: a bare tree draws them second, a tree
// with a group third.
TEST(Slathering, ShakesByGroup) {
  struct Case {
    TreeGroup group;
    uint32_t draw;
    uint8_t shakes;
  } cases[] = {
      {TreeGroup::None, 0, 2},        {TreeGroup::None, 655, 2},      {TreeGroup::None, 656, 1},
      {TreeGroup::None, 12463, 1},    {TreeGroup::None, 64943, 0},    {TreeGroup::None, 64944, 3},
      {TreeGroup::Munchlax, 3279, 2}, {TreeGroup::Munchlax, 3280, 1}, {TreeGroup::Munchlax, 3936, 0},
      {TreeGroup::Munchlax, 4592, 3}, {TreeGroup::Rare, 49199, 2},    {TreeGroup::Rare, 49200, 1},
      {TreeGroup::Rare, 62320, 0},    {TreeGroup::Rare, 62976, 3},    {TreeGroup::Normal, 12463, 2},
      {TreeGroup::Normal, 12464, 1},  {TreeGroup::Normal, 51824, 0},  {TreeGroup::Normal, 64944, 3},
  };
  for (const Case& c : cases) {
    Slathering s;
    if (c.group == TreeGroup::None) {
      s = SlatherAt(SeedWithDraws(1, 1000, 2000, c.draw), kPt, true, kNewTree);
    } else {
      // The group drawn first on a Munchlax tree, the slot second.
      const auto first = [&c](uint32_t seed) { return SlatherAt(seed, kPt, true, kNewTree).group == c.group; };
      s = SlatherAt(SeedWithDraws(2, 0, 65535, c.draw, first), kPt, true, kNewTree);
    }
    EXPECT_EQ(s.group, c.group);
    EXPECT_EQ(s.shakes, c.shakes) << static_cast<int>(c.group) << " " << c.draw;
  }
}

// Same tree twice: a first roll below 90 keeps the stored group (slot and
// shakes follow, 3 draws); 90 and above draws the group again (4 draws).
TEST(Slathering, SameTreeTwiceKeepsTheGroupBelowNinety) {
  const StoredTree rare{true, TreeGroup::Rare};
  const Slathering kept = SlatherAt(SeedWithDraws(1, 58384, 59039, 65535), kPt, false, rare);
  EXPECT_TRUE(kept.kept);
  EXPECT_EQ(kept.group, TreeGroup::Rare);
  EXPECT_EQ(kept.slot, 0);
  EXPECT_EQ(kept.dex, kHoneyTables[kPt][1][0]);
  EXPECT_EQ(kept.draws, 3);
  // 90: the group roll comes second (here 99: normal).
  const Slathering redrawn = SlatherAt(SeedWithDraws(1, 59040, 59695, 65535), kPt, false, rare);
  EXPECT_FALSE(redrawn.kept);
  EXPECT_EQ(redrawn.group, TreeGroup::Normal);
  EXPECT_EQ(redrawn.draws, 4);
  // A kept "none" is not bare: the normal table's slot, none's shakes.
  const Slathering none = SlatherAt(SeedWithDraws(1, 0, 655, 65535), kPt, false, StoredTree{true, TreeGroup::None});
  EXPECT_TRUE(none.kept);
  EXPECT_FALSE(none.bare);
  EXPECT_EQ(none.group, TreeGroup::None);
  EXPECT_EQ(none.dex, kHoneyTables[kPt][0][0]);
  // Not the last tree: the first draw is the group roll, whatever is stored.
  EXPECT_EQ(SlatherAt(SeedWithDraw(1, 0), kPt, false, StoredTree{false, TreeGroup::Rare}).group, TreeGroup::None);
}

// ---- Munchlax trees -------------------------------------------------------------

TEST(MunchlaxTrees, KnownAnswersAndTheBumpWithoutRecheck) {
  struct Case {
    uint32_t tid, sid;
    std::array<uint8_t, 4> trees;
  } cases[] = {
      {12345, 54321, {2, 7, 6, 15}},    // the guides' vector
      {0, 2, {0, 2, 1, 2}},             // bumped onto an earlier tree: three trees
      {0x1414, 0x1414, {20, 0, 1, 2}},  // 20 bumped wraps to 0
      {0x0102, 0x0304, {3, 4, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(MunchlaxTrees(c.tid, c.sid), c.trees) << c.tid << " " << c.sid;
  EXPECT_TRUE(IsMunchlaxTree(2, 0, 2));
  EXPECT_FALSE(IsMunchlaxTree(3, 0, 2));
}

// Over all 21^4 residue tuples 1806 end with three distinct trees, none with
// fewer (the data sheet's count).
TEST(MunchlaxTrees, ThreeTreeTuplesCount) {
  int three = 0, fewer = 0;
  for (uint32_t a = 0; a < 21; ++a)
    for (uint32_t b = 0; b < 21; ++b)
      for (uint32_t c = 0; c < 21; ++c)
        for (uint32_t d = 0; d < 21; ++d) {
          const auto t = MunchlaxTrees(c << 8 | d, a << 8 | b);
          const size_t n = std::set<uint8_t>(t.begin(), t.end()).size();
          three += n == 3;
          fewer += n < 3;
        }
  EXPECT_EQ(three, 1806);
  EXPECT_EQ(fewer, 0);
}

// ---- The battle -------------------------------------------------------------------

// Level 5 + draw / 5958; with Pressure the second draw, not below 0x8000,
// gives 15.
TEST(HoneyBattle, LevelAndPressure) {
  struct Case {
    uint32_t draw;
    int level;
  } cases[] = {{0, 5}, {5957, 5}, {5958, 6}, {59579, 14}, {59580, 15}, {65535, 15}};
  for (const Case& c : cases)
    EXPECT_EQ(HoneyBattleAt(SeedWithDraw(1, c.draw), kMunchlax, CreatureLead::None, 0, 0, 0).level, c.level);
  EXPECT_EQ(HoneyBattleAt(SeedWithDraws(1, 0, 0, 0x7FFF), kMunchlax, CreatureLead::Pressure, 0, 0, 0).level, 5);
  EXPECT_EQ(HoneyBattleAt(SeedWithDraws(1, 0, 0, 0x8000), kMunchlax, CreatureLead::Pressure, 0, 0, 0).level, 15);
}

// Cute Charm: the second draw / 0x5556 not 0 charms; the PID is then the
// nature (female creature, male lead) or 25 * (ratio / 25 + 1) + nature.
TEST(HoneyBattle, CuteCharmAndSynchronize) {
  const uint32_t charm = SeedWithDraws(1, 0, 0, 0x5556);
  const HoneyBattle m = HoneyBattleAt(charm, kMunchlax, CreatureLead::CuteCharmMale, 0, 0, 0);
  EXPECT_TRUE(m.charmed);
  EXPECT_EQ(m.pid, RandMod(DrawAt(charm, 3), 25));
  EXPECT_EQ(m.gender, static_cast<uint8_t>(Gender::Female));
  const HoneyBattle f = HoneyBattleAt(charm, kMunchlax, CreatureLead::CuteCharmFemale, 0, 0, 0);
  EXPECT_EQ(f.pid, 50 + RandMod(DrawAt(charm, 3), 25));  // Munchlax's ratio 31
  EXPECT_EQ(f.gender, static_cast<uint8_t>(Gender::Male));
  EXPECT_FALSE(HoneyBattleAt(SeedWithDraws(1, 0, 0, 0x5555), kMunchlax, CreatureLead::CuteCharmMale, 0, 0, 0).charmed);
  // Synchronize: second draw below 0x8000 gives the lead's nature.
  EXPECT_EQ(HoneyBattleAt(SeedWithDraws(1, 0, 0, 0x7FFF), kMunchlax, CreatureLead::Synchronize, 7, 0, 0).pid % 25, 7u);
}

// Munchlax always holds Leftovers, Cherubi only the rare Miracle Seed (item
// draw % 100 of 95 and above).
TEST(HoneyBattle, HeldItems) {
  std::mt19937 rng(5);
  for (int i = 0; i < 200; ++i) {
    const uint32_t seed = rng();
    const HoneyBattle b = HoneyBattleAt(seed, kMunchlax, CreatureLead::None, 0, 0, 0);
    EXPECT_STREQ(HoneyItemName(b.dex, b.item), "たべのこし");
    const HoneyBattle c = HoneyBattleAt(seed, 420, CreatureLead::None, 0, 0, 0);
    const uint32_t roll = DrawAt(c.ivSeed, 3) % 100;
    EXPECT_STREQ(HoneyItemName(c.dex, c.item), roll >= 95 ? "きせきのタネ" : "");
  }
}

// The battle draws what a grass encounter of the wild engine draws, with the
// level in the place of the slot: same PID, IVs and Cute Charm, draw for draw.
TEST(HoneyBattle, AgreesWithTheWildEngineDrawForDraw) {
  EncounterSettings es;
  es.version = WildVersion::Platinum;
  es.bank = 145;
  const EncounterTable table = BuildTable(es);
  const std::pair<Lead, CreatureLead> leads[] = {{Lead::None, CreatureLead::None},
                                                 {Lead::Synchronize, CreatureLead::Synchronize},
                                                 {Lead::CuteCharmMale, CreatureLead::CuteCharmMale},
                                                 {Lead::CuteCharmFemale, CreatureLead::CuteCharmFemale},
                                                 {Lead::Pressure, CreatureLead::Pressure}};
  std::mt19937 rng(26);
  for (const auto& [wl, hl] : leads) {
    for (int i = 0; i < 300; ++i) {
      const uint32_t seed = rng();
      const WildRow w = EncounterAt(table, es, wl, 11, seed);
      const HoneyBattle h = HoneyBattleAt(seed, w.dex, hl, 11, 0, 0);
      ASSERT_EQ(h.pid, w.pid) << std::hex << seed;
      EXPECT_EQ(h.ivs, w.ivs);
      EXPECT_EQ(h.ivSeed, w.ivSeed);
      EXPECT_EQ(h.charmed, w.charmed);
    }
  }
}

// ---- Lists and searches --------------------------------------------------------------

TEST(HoneySearch, EverySeedFoundReplaysAndTheBattleIsFound) {
  std::mt19937 rng(7);
  const CreatureLead leads[] = {CreatureLead::None, CreatureLead::Synchronize, CreatureLead::CuteCharmFemale,
                                CreatureLead::Pressure};
  for (CreatureLead lead : leads) {
    for (int i = 0; i < 6; ++i) {
      const uint32_t seed = rng();
      const HoneyBattle b = HoneyBattleAt(seed, kMunchlax, lead, 3, 0, 0);
      HoneySearchRequest r;
      r.group = TreeGroup::Munchlax;
      r.leads = {};
      r.leads[static_cast<size_t>(lead)] = true;
      r.syncNature = lead == CreatureLead::Synchronize ? 3 : -1;
      for (size_t k = 0; k < 6; ++k) r.filter.ivMin[k] = r.filter.ivMax[k] = static_cast<int>((b.ivs >> (5 * k)) & 31);
      r.window.limit = 3000;
      bool found = false;
      SearchHoneyBattles(r, [&](std::vector<HoneyBattleRow>&& rows) {
        for (const HoneyBattleRow& row : rows) {
          const HoneyBattle again = HoneyBattleAt(row.b.seed, kMunchlax, lead, row.b.syncNature, 0, 0);
          EXPECT_EQ(again.pid, row.b.pid);
          EXPECT_EQ(again.ivs, b.ivs);
          if (row.frame >= 0) {
            EXPECT_EQ(Advance(row.dateSeed, static_cast<int>(row.frame)), row.b.seed);
            EXPECT_TRUE(IsDateShaped(row.dateSeed, r.window));
          }
          found |= row.b.seed == seed;
        }
      });
      EXPECT_TRUE(found) << std::hex << seed << " lead " << static_cast<int>(lead);
    }
  }
}

// A search cut short by its limit keeps the best spreads: IVs from 31 down,
// the rows the first ones of a longer search, the limit's combination named.
TEST(HoneySearch, ACappedSearchKeepsTheBestSpreads) {
  HoneySearchRequest r;
  r.group = TreeGroup::Munchlax;
  r.filter.ivMin = {30, 30, 30, 0, 0, 0};
  r.window.limit = 3000;
  auto rowsOf = [&r](size_t max, HoneyOutcome& o) {
    r.maxRows = max;
    std::vector<HoneyBattleRow> rows;
    o = SearchHoneyBattles(r,
                           [&rows](std::vector<HoneyBattleRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    return rows;
  };
  HoneyOutcome wide, capped;
  const std::vector<HoneyBattleRow> more = rowsOf(600, wide);
  const std::vector<HoneyBattleRow> first = rowsOf(100, capped);
  ASSERT_TRUE(wide.truncated);
  ASSERT_TRUE(capped.truncated);
  ASSERT_EQ(first.size(), 100u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].b.seed, more[i].b.seed) << i;
  EXPECT_EQ(capped.capIvs, more[100].b.ivs);
  auto key = [](uint32_t ivs) {
    uint32_t k = 0;
    for (int s = 0; s < 6; ++s) k = k << 5 | ((ivs >> (5 * s)) & 31);
    return k;
  };
  for (size_t i = 1; i < more.size(); ++i) ASSERT_GE(key(more[i - 1].b.ivs), key(more[i].b.ivs)) << i;
  EXPECT_EQ(first.front().b.ivs & 0x7FFF, 0x7FFFu);  // H, A and B 31
}

TEST(HoneyList, SlatherRowsWalkBackToADateSeedAndFilter) {
  SlatherRequest r;
  r.tree = 2;
  r.tid = 12345;  // tree 2 is a Munchlax tree
  r.sid = 54321;
  r.seed = 0x12340600;
  r.frameCount = 20000;
  r.groups = {false, false, false, true};
  r.walkBack = true;
  size_t n = 0;
  ListSlathering(r, [&](std::vector<SlatherRow>&& rows) {
    for (const SlatherRow& row : rows) {
      EXPECT_EQ(row.s.group, TreeGroup::Munchlax);
      EXPECT_EQ(row.s.dex, kMunchlax);
      EXPECT_EQ(SlatherAt(row.seed, kPt, true, kNewTree).group, TreeGroup::Munchlax);
      EXPECT_EQ(JumpAhead(r.seed, static_cast<uint32_t>(row.frame)), row.seed);
      ASSERT_GE(row.framesBack, 0);
      EXPECT_EQ(Advance(row.dateSeed, static_cast<int>(row.framesBack)), row.seed);
      ++n;
    }
  });
  EXPECT_GT(n, 100u);  // about 1 in 100
  EXPECT_LT(n, 320u);
}

// The date seeds kept along a forward run are those a walk back from each
// frame finds, with and without the even-distance rule, near the limit too.
TEST(DateSeedTracker, AgreesWithTheWalkBackFromEveryFrame) {
  std::mt19937 rng(21);
  for (int run = 0; run < 12; ++run) {
    DateSeedShape w;
    w.evenOnly = run % 2 == 0;
    w.limit = run < 4 ? 300 : 3000;
    w.lowMax = run < 8 ? 0x1000 : 0x3000;
    uint32_t seed = rng();
    DateSeedTracker tracker(seed, w);
    for (int i = 0; i < 5000; ++i, seed = NextSeed(seed)) {
      uint32_t d1 = 0, d2 = 0;
      int64_t f1 = -1, f2 = -1;
      const bool found = NearestDateSeed(seed, w, d1, f1);
      ASSERT_EQ(tracker.Next(seed, d2, f2), found) << run << " " << i;
      if (found) {
        ASSERT_EQ(f2, f1) << run << " " << i;
        ASSERT_EQ(d2, d1);
      }
    }
  }
}

TEST(HoneyList, BadRequestsAreRefusedBeforeAnyRow) {
  const auto none = [](std::vector<HoneyBattleRow>&&) { FAIL(); };
  HoneyBattleRequest b;
  b.group = TreeGroup::None;
  EXPECT_THROW(ListHoneyBattles(b, none), ConvertError);
  b.group = TreeGroup::Rare;
  b.slot = 6;
  EXPECT_THROW(ListHoneyBattles(b, none), ConvertError);
  b.slot = 0;
  b.filter.ivMin[0] = 20;
  b.filter.ivMax[0] = 10;
  EXPECT_THROW(ListHoneyBattles(b, none), ConvertError);
  SlatherRequest s;
  s.tree = 21;
  EXPECT_THROW(ListSlathering(s, [](std::vector<SlatherRow>&&) { FAIL(); }), ConvertError);
  HoneySearchRequest q;
  q.leads = {};
  EXPECT_THROW(SearchHoneyBattles(q, none), ConvertError);
}

TEST(HoneyList, StopsAtACheckpoint) {
  RunProgress p;
  p.stop = true;
  HoneyBattleRequest b;
  b.frameCount = 100000;
  b.progress = &p;
  size_t rows = 0;
  const HoneyOutcome o = ListHoneyBattles(b, [&](std::vector<HoneyBattleRow>&& v) { rows += v.size(); });
  EXPECT_TRUE(o.stopped);
  EXPECT_EQ(rows, 4096u);
}

}  // namespace
