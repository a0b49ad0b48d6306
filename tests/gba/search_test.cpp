// The searchers against the generators: every row a search gives replays to
// the same creature, and every listed creature is found again from its IVs.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "core/prng.h"
#include "core/seeddistance.h"
#include "core/values.h"
#include "gba/gba.h"
#include "gba/search_path.h"

namespace {

// Checks the searches by cross-examination: a generator lists rows or replays one seed, a search
// is given what those rows hold, and the two must agree on seed, frame and creature. The requests
// are built from a shared table of encounters or from random filters, and rows are gathered
// through a sink that keeps their order. Later cases compare the batched path with the plain one,
// then cover clock seeds, capped results, the roamer's altered IVs and stopping. The last one
// tests the seed distance, on which the frame numbers depend.
std::vector<GbaRow> Collect(const std::function<GbaOutcome(const GbaRowsSink&)>& run) {
  std::vector<GbaRow> rows;
  // Rows may arrive in several batches, so each is appended in the order delivered. The outcome
  // that run returns is dropped here; a caller that needs it assigns it inside its lambda.
  run([&rows](std::vector<GbaRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  return rows;
}

// EXPECT rather than ASSERT, because googletest's fatal checks only work in functions returning
// void. Feebas tile and outbreak are switched on later by Settings, on its own copies.
GbaEncounter At(GbaGame g, const char* where, GbaKind kind) {
  const int h = FindGbaHeader(g, where);
  EXPECT_GE(h, 0) << where;
  return {g, h, kind, false, false};
}

// Unpacks five bits per stat, stat 0 lowest; bits 30 and 31 are ignored. For example 0x41F gives
// 31, 0, 1, then zeros.
std::array<int, 6> IvArray(uint32_t ivs) {
  std::array<int, 6> a{};
  for (int k = 0; k < 6; ++k) a[static_cast<size_t>(k)] = static_cast<int>((ivs >> (5 * k)) & 31);
  return a;
}

// The label only goes into failure messages. The lead serves both sides: the list is made with it,
// and the search turns on the flag at its index.
struct Setting {
  const char* what;
  GbaEncounter encounter;
  GbaLead lead;
};

std::vector<Setting> Settings() {
  std::vector<Setting> s = {
      {"E grass", At(GbaGame::Emerald, "MAP_ROUTE110", GbaKind::Grass), GbaLead::None},
      {"E sync", At(GbaGame::Emerald, "MAP_ROUTE110", GbaKind::Grass), GbaLead::Synchronize},
      {"E charm", At(GbaGame::Emerald, "MAP_ROUTE110", GbaKind::Grass), GbaLead::CuteCharmFemale},
      {"E static", At(GbaGame::Emerald, "MAP_ROUTE110", GbaKind::Grass), GbaLead::Static},
      {"E magnet", At(GbaGame::Emerald, "MAP_GRANITE_CAVE_B1F", GbaKind::Grass), GbaLead::MagnetPull},
      {"E pressure rock", At(GbaGame::Emerald, "MAP_ROUTE111", GbaKind::RockSmash), GbaLead::Pressure},
      {"R safari", At(GbaGame::Ruby, "MAP_SAFARI_ZONE_SOUTHWEST", GbaKind::Grass), GbaLead::None},
      {"R rock", At(GbaGame::Ruby, "MAP_GRANITE_CAVE_B2F", GbaKind::RockSmash), GbaLead::None},
      {"FR super rod", At(GbaGame::FireRed, "MAP_ROUTE12", GbaKind::SuperRod), GbaLead::None},
      {"LG tanoby", At(GbaGame::LeafGreen, "MAP_SEVEN_ISLAND_TANOBY_RUINS_MONEAN_CHAMBER", GbaKind::Grass),
       GbaLead::None},
  };
  GbaEncounter feebas = At(GbaGame::Emerald, "MAP_ROUTE119", GbaKind::GoodRod);
  feebas.feebasTile = true;
  s.push_back({"E feebas pressure", feebas, GbaLead::Pressure});
  GbaEncounter outbreak = At(GbaGame::Sapphire, "MAP_ROUTE114", GbaKind::Grass);
  outbreak.outbreak = true;
  s.push_back({"S outbreak", outbreak, GbaLead::None});
  return s;
}

// Every listed encounter, searched by its exact IVs under its own lead and
// method, comes back with its seed and frame; every row the search gives
// replays to the same creature.
TEST(GbaSearch, ListedEncountersAreFoundAndFoundOnesReplay) {
  // A fixed seed makes every run test the same cases, since the standard fixes the output of
  // mt19937. Adding or moving a draw changes all the cases after it.
  std::mt19937 rng(23);
  for (const Setting& s : Settings()) {
    for (GbaMethod m : {GbaMethod::H1, GbaMethod::H2, GbaMethod::H4}) {
      const uint32_t initial = rng();
      GbaListRequest list;
      list.encounter = s.encounter;
      list.method = m;
      list.lead = s.lead;
      list.syncNature = 3;
      list.initialSeed = initial;
      // The first frame is at most 4999 and six frames are listed, so each wanted row lies well
      // below the search's maxFrame of 10000.
      list.firstFrame = rng() % 5000;
      list.frameCount = 6;
      const std::vector<GbaRow> listed = Collect([&](const GbaRowsSink& k) { return ListGbaWild(list, k); });
      for (const GbaRow& want : listed) {
        if (!want.encounter) continue;
        GbaSearchRequest q;
        q.encounter = s.encounter;
        // Only the method that made the list is on, so a hit cannot be owed to another method.
        q.methods = {m == GbaMethod::H1, m == GbaMethod::H2, m == GbaMethod::H4};
        q.leads = {};
        q.leads[static_cast<size_t>(s.lead)] = true;
        // The nature 3 must match list.syncNature, or a Synchronize row would be sought under the
        // wrong nature. The other leads pass -1.
        q.syncNature = s.lead == GbaLead::Synchronize ? 3 : -1;
        // Equal minimum and maximum pin each stat to one value, so the search covers a single
        // spread.
        q.filter.ivMin = q.filter.ivMax = IvArray(want.ivs);
        q.initialSeeds = {initial};
        q.maxFrame = 10000;
        const std::vector<GbaRow> found = Collect([&](const GbaRowsSink& k) { return SearchGbaWild(q, k); });
        bool hit = false;
        for (const GbaRow& f : found) {
          // Replays with the row's own method, lead and nature, so a row that carries the wrong
          // one of these fails even if its seed is right.
          const GbaRow replay = GbaWildAt(s.encounter, static_cast<GbaMethod>(f.method), static_cast<GbaLead>(f.lead),
                                          f.syncNature, f.seed);
          EXPECT_EQ(replay.pid, f.pid) << s.what;
          EXPECT_EQ(replay.ivs, f.ivs) << s.what;
          EXPECT_EQ(replay.slot, f.slot) << s.what;
          EXPECT_EQ(replay.level, f.level) << s.what;
          EXPECT_EQ(JumpAhead(f.initialSeed, static_cast<uint32_t>(f.frame)), f.seed);
          // Different seeds can share the same 30 bits of IVs, so extra rows are fine. One row
          // must match in seed, frame and PID together.
          hit = hit || (f.seed == want.seed && f.frame == want.frame && f.pid == want.pid);
        }
        EXPECT_TRUE(hit) << s.what << " method " << static_cast<int>(m) << " frame " << want.frame;
      }
    }
  }
}

TEST(GbaSearch, FiltersDecideBeforeAndAfterRecovery) {
  GbaSearchRequest q;
  q.encounter = At(GbaGame::Emerald, "MAP_ROUTE110", GbaKind::Grass);
  q.leads = {true, true, false, false, false, false, false};
  q.methods = {true, true, true};
  // Only the fourth IV is free. Hidden Power's type is the six low bits as a number times 15 / 63,
  // rounded down, so type 15 needs all six set: the fourth IV must be odd.
  q.filter.ivMin = {31, 31, 31, 0, 31, 31};
  q.filter.ivMax = {31, 31, 31, 31, 31, 31};
  q.filter.nature = 10;
  q.filter.gender = 1;
  q.filter.hpType = 15;
  // The largest distance between two 32-bit states, so the frame limit rules nothing out.
  q.maxFrame = 0xFFFFFFFFll;
  q.maxRows = 100000;
  const std::vector<GbaRow> rows = Collect([&](const GbaRowsSink& k) { return SearchGbaWild(q, k); });
  ASSERT_FALSE(rows.empty());
  for (const GbaRow& r : rows) {
    EXPECT_EQ(r.pid % 25, 10u);
    EXPECT_EQ(r.gender, 1);
    const cIVs ivs(r.ivs);
    EXPECT_EQ(ivs.HiddenPowerType(), 15);
    // No initial seeds are set in this request, and the frames are expected to count from seed 0.
    EXPECT_EQ(JumpAhead(0, static_cast<uint32_t>(r.frame)), r.seed);
  }
  // A limit of frames keeps only the rows within it.
  q.maxFrame = 1u << 30;
  for (const GbaRow& r : Collect([&](const GbaRowsSink& k) { return SearchGbaWild(q, k); }))
    EXPECT_LE(r.frame, q.maxFrame);
}

TEST(GbaSearch, FixedEncounterSearchMatchesItsList) {
  std::mt19937 rng(7);
  for (GbaGame g : {GbaGame::Ruby, GbaGame::Emerald, GbaGame::FireRed}) {
    for (int templ : GbaStaticsOf(g)) {
      // Tries about a quarter of the templates, to keep the run short.
      if (rng() % 4 != 0) continue;
      for (GbaMethod m : {GbaMethod::H1, GbaMethod::H2, GbaMethod::H4}) {
        GbaStaticListRequest list;
        list.templ = templ;
        list.method = m;
        list.initialSeed = rng() & 0xFFFF;
        list.firstFrame = rng() % 3000;
        list.frameCount = 2;
        for (const GbaRow& want : Collect([&](const GbaRowsSink& k) { return ListGbaStatic(list, k); })) {
          if (kGbaStatics[templ].roamerBug) continue;  // its search reads the IVs as generated
          GbaStaticSearchRequest q;
          q.templ = templ;
          q.methods = {m == GbaMethod::H1, m == GbaMethod::H2, m == GbaMethod::H4};
          q.filter.ivMin = q.filter.ivMax = IvArray(want.ivs);
          // The first seed is a decoy: the hit below also requires that the row names the list's
          // seed as the one it counts from.
          q.initialSeeds = {0x1234, list.initialSeed};
          q.maxFrame = 5000;
          bool hit = false;
          for (const GbaRow& f : Collect([&](const GbaRowsSink& k) { return SearchGbaStatic(q, k); })) {
            EXPECT_EQ(GbaStaticAt(templ, m, f.seed).pid, f.pid);
            hit = hit || (f.seed == want.seed && f.frame == want.frame && f.initialSeed == list.initialSeed);
          }
          EXPECT_TRUE(hit) << templ;
        }
      }
    }
  }
}

// A random filter over a few thousand IV combinations (more than one batch),
// with the PID, Hidden Power and slot filters on or off at random.
GbaFilter RandomFilter(std::mt19937& rng) {
  GbaFilter f;
  for (size_t k = 0; k < 6; ++k) {
    const int width = k < 3 ? 1 + static_cast<int>(rng() % 3) : 3 + static_cast<int>(rng() % 6);
    // Leaves room for the width, so the maximum never passes 31: a width of 8 draws a minimum of 0
    // to 24.
    f.ivMin[k] = static_cast<int>(rng() % static_cast<uint32_t>(33 - width));
    f.ivMax[k] = f.ivMin[k] + width - 1;
  }
  if (rng() % 4 == 0) f.ivSets[4] = static_cast<uint32_t>(rng());
  // For nature, ability, gender and Hidden Power type, -1 turns the filter off.
  f.nature = rng() % 3 == 0 ? static_cast<int>(rng() % 25) : -1;
  f.ability = static_cast<int>(rng() % 3) - 1;
  f.gender = rng() % 4 == 0 ? static_cast<int>(rng() % 2) : -1;
  f.hpType = rng() % 4 == 0 ? static_cast<int>(rng() % 16) : -1;
  // Hidden Power is never weaker than 30, so 30 lets every spread through.
  f.hpMinPower = rng() % 4 == 0 ? 50 : 30;
  for (bool& on : f.slotOn) on = rng() % 5 != 0;
  f.shinyOnly = rng() % 5 == 0;
  // The comma operator fixes the order of the two draws, tid first, which keeps the cases
  // repeatable.
  f.tid = rng() & 0xFFFF, f.sid = rng() & 0xFFFF;
  return f;
}

// A template because the wild and fixed requests are separate types that share these member names.
template <class Request>
void RandomLimits(std::mt19937& rng, Request& q) {
  q.initialSeeds = {static_cast<uint32_t>(rng() & 0xFFFF), 0x5A0};
  q.maxFrame = rng() % 2 ? 0xFFFFFFFFll : static_cast<int64_t>(rng() % (1u << 31));
  // One time in three the limit is 1 to 20 rows, to make truncation likely; otherwise it is high.
  q.maxRows = rng() % 3 == 0 ? 1 + rng() % 20 : 100000;
  q.filter = RandomFilter(rng);
}

// Compares by a tuple of fields, so a field added to GbaRow goes unchecked until it joins the key.
// The four-iterator std::equal also returns false when the lengths differ.
bool SameRows(const std::vector<GbaRow>& a, const std::vector<GbaRow>& b) {
  auto key = [](const GbaRow& r) {
    return std::make_tuple(r.frame, r.seed, r.initialSeed, r.pid, r.ivs, r.dex, r.templ, r.slot, r.level, r.lead,
                           r.syncNature, r.method, r.letter, r.gender, r.encounter, r.shiny, r.otherInitials);
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&key](const GbaRow& x, const GbaRow& y) { return key(x) == key(y); });
}

// The batched searches against the plain one-at-a-time path: the same rows
// in the same order, and the same count and truncation, over every setting
// (twice) and random leads, methods and filters.
TEST(GbaSearch, BatchedRecoveryGivesThePlainPathsRows) {
  std::mt19937 rng(11);
  const std::vector<Setting> settings = Settings();
  for (int round = 0; round < 24; ++round) {
    GbaSearchRequest q;
    // There are twelve settings, so round 12 starts again at the first.
    const Setting& s = settings[static_cast<size_t>(round) % settings.size()];
    q.encounter = s.encounter;
    q.leads = {};
    q.leads[static_cast<size_t>(s.lead)] = true;
    if (s.encounter.game == GbaGame::Emerald && rng() % 2 == 0) q.leads[static_cast<size_t>(GbaLead::None)] = true;
    // The round's remainder by 3 forces one method on, so no request has all three off.
    q.methods = {round % 3 == 0, round % 3 == 1 || rng() % 3 == 0, round % 3 == 2 || rng() % 3 == 0};
    q.syncNature = rng() % 2 ? -1 : static_cast<int>(rng() % 25);
    RandomLimits(rng, q);
    GbaOutcome plain, batched;
    // The lambda stores the outcome and also returns it, so the counts survive after Collect drops
    // them. The last argument selects the path: false for plain, true for batched.
    const auto a = Collect([&](const GbaRowsSink& k) { return plain = SearchGbaWildBy(q, k, false); });
    const auto b = Collect([&](const GbaRowsSink& k) { return batched = SearchGbaWildBy(q, k, true); });
    EXPECT_TRUE(SameRows(a, b)) << s.what << " round " << round;
    EXPECT_EQ(plain.rows, batched.rows);
    EXPECT_EQ(plain.truncated, batched.truncated);
    EXPECT_EQ(plain.total, batched.total);
    EXPECT_EQ(plain.capIvs, batched.capIvs);
  }
  const std::vector<int> statics = GbaStaticsOf(GbaGame::Emerald);
  for (int round = 0; round < 24; ++round) {
    GbaStaticSearchRequest q;
    q.templ = statics[rng() % statics.size()];
    q.methods = {round % 3 == 0, round % 3 == 1 || rng() % 3 == 0, round % 3 == 2 || rng() % 3 == 0};
    RandomLimits(rng, q);
    GbaOutcome plain, batched;
    const auto a = Collect([&](const GbaRowsSink& k) { return plain = SearchGbaStaticBy(q, k, false); });
    const auto b = Collect([&](const GbaRowsSink& k) { return batched = SearchGbaStaticBy(q, k, true); });
    EXPECT_TRUE(SameRows(a, b)) << q.templ << " round " << round;
    EXPECT_EQ(plain.rows, batched.rows);
    EXPECT_EQ(plain.truncated, batched.truncated);
  }
}

// Ruby's clock seeds of one day: each row counts from the nearest of them.
TEST(GbaSearch, FramesCountFromTheNearestClockSeed) {
  GbaStaticSearchRequest q;
  q.templ = FindGbaStatic(GbaGame::Ruby, "レックウザ");
  q.methods = {true, true, true};
  q.filter.ivMin = {31, 31, 31, 0, 0, 31};
  q.initialSeeds = ClockSeedsBetween({2000, 1, 1, 0, 0}, {2000, 1, 1, 23, 59});
  ASSERT_GT(q.initialSeeds.size(), 1000u);
  q.maxFrame = 200000;
  const std::vector<GbaRow> rows = Collect([&](const GbaRowsSink& k) { return SearchGbaStatic(q, k); });
  ASSERT_FALSE(rows.empty());
  for (const GbaRow& r : rows) {
    EXPECT_LE(r.frame, q.maxFrame);
    EXPECT_EQ(JumpAhead(r.initialSeed, static_cast<uint32_t>(r.frame)), r.seed);
    // No clock seed may be closer to the row's state than the frame it reports.
    for (uint32_t init : q.initialSeeds) EXPECT_GE(SeedDistanceByBits(init, r.seed), r.frame);
    // The others within the limit are counted, and listed nearest first.
    int64_t within = 0;
    for (uint32_t init : q.initialSeeds) within += SeedDistanceByBits(init, r.seed) <= q.maxFrame ? 1 : 0;
    // The count includes the row's own initial seed, hence the minus one: three seeds within reach
    // give 2.
    EXPECT_EQ(r.otherInitials, within - 1);
    const std::vector<GbaInitialHit> behind = InitialSeedsBehind(r.seed, q.initialSeeds, q.maxFrame);
    ASSERT_EQ(static_cast<int64_t>(behind.size()), within);
    EXPECT_EQ(behind.front().seed, r.initialSeed);
    EXPECT_EQ(behind.front().frame, r.frame);
    for (size_t i = 1; i < behind.size(); ++i) EXPECT_LE(behind[i - 1].frame, behind[i].frame);
  }
}

// A search cut short by its limit keeps the best spreads: IVs from 31 down,
// the rows the first ones of a longer search, the limit's combination named.
TEST(GbaSearch, ACappedSearchKeepsTheBestSpreads) {
  GbaSearchRequest q;
  q.encounter = At(GbaGame::Emerald, "MAP_ROUTE101", GbaKind::Grass);
  q.methods = {true, true, true};
  q.filter.ivMin = {28, 28, 28, 0, 0, 0};
  q.filter.ivSets[4] = 0x0F0F0F0Fu;  // a set with gaps
  // Even the longer search must hit its limit, which the first ASSERT below confirms; 200 then
  // cuts the same sequence earlier.
  q.maxRows = 1500;
  GbaOutcome wide, capped;
  const auto more = Collect([&](const GbaRowsSink& k) { return wide = SearchGbaWild(q, k); });
  q.maxRows = 200;
  const auto first = Collect([&](const GbaRowsSink& k) { return capped = SearchGbaWild(q, k); });
  ASSERT_TRUE(wide.truncated);
  ASSERT_TRUE(capped.truncated);
  ASSERT_EQ(first.size(), 200u);
  EXPECT_TRUE(SameRows(first, std::vector<GbaRow>(more.begin(), more.begin() + 200)));
  // The named combination belongs to the first row left out, index 200, not to the last one kept.
  EXPECT_EQ(capped.capIvs, more[200].ivs);
  // Repacks with stat 0 highest, so comparing numbers compares stats in order. Packed as stored,
  // 31/30 is 991 and 30/31 is 1022, the wrong way round; the key puts 31/30 first.
  auto key = [](uint32_t ivs) {
    uint32_t k = 0;
    for (int s = 0; s < 6; ++s) k = k << 5 | ((ivs >> (5 * s)) & 31);
    return k;
  };
  // Not strictly falling, because several rows can share one spread.
  for (size_t i = 1; i < more.size(); ++i) ASSERT_GE(key(more[i - 1].ivs), key(more[i].ivs)) << i;
  EXPECT_EQ(IvArray(first.front().ivs)[0], 31);
}

TEST(GbaSearch, RoamerSearchShowsTheBuggedIvs) {
  int latios = -1;
  for (int t : GbaStaticsOf(GbaGame::Ruby))
    if (kGbaStatics[t].roamerBug) latios = t;
  ASSERT_GE(latios, 0);
  GbaStaticSearchRequest q;
  q.templ = latios;
  q.filter.ivMin = {31, 31, 31, 31, 31, 31};
  q.filter.ivMax = {31, 31, 31, 31, 31, 31};
  const std::vector<GbaRow> rows = Collect([&](const GbaRowsSink& k) { return SearchGbaStatic(q, k); });
  ASSERT_FALSE(rows.empty());
  // The filter asks for six 31s as generated, which packed is 0x3FFFFFFF, while the rows carry
  // those IVs after the roamer bug.
  for (const GbaRow& r : rows) EXPECT_EQ(r.ivs, RoamerBugIVs(0x3FFFFFFFu));
}

TEST(GbaSearch, StopsAtACheckpointAndAtTheRowLimit) {
  GbaSearchRequest q;
  q.encounter = At(GbaGame::FireRed, "MAP_ROUTE1", GbaKind::Grass);
  q.maxRows = 5;
  const GbaOutcome limited = SearchGbaWild(q, [](std::vector<GbaRow>&&) {});
  EXPECT_TRUE(limited.truncated);
  EXPECT_EQ(limited.rows, 5u);
  RunProgress progress;
  // Set before the search starts, so it must halt at a checkpoint. The row limit is raised below
  // so that it does not end the search first.
  progress.stop = true;
  q.progress = &progress;
  q.maxRows = 1000000;
  const GbaOutcome stopped = SearchGbaWild(q, [](std::vector<GbaRow>&&) {});
  EXPECT_TRUE(stopped.stopped);
  EXPECT_TRUE(progress.Halted());
}

TEST(GbaSeedDistance, MatchesJumpsAndSteps) {
  std::mt19937 rng(1);
  for (int i = 0; i < 2000; ++i) {
    const uint32_t from = rng(), n = rng();
    // Any 32-bit n must come back exactly, which works because the generator visits all 2^32
    // states before repeating.
    EXPECT_EQ(SeedDistance(from, JumpAhead(from, n)), n);
    EXPECT_EQ(SeedDistanceByBits(from, JumpAhead(from, n)), n);
  }
  for (int i = 0; i < 50; ++i) {
    // Kept under 5000 because the reference walks one step at a time.
    const uint32_t from = rng(), n = rng() % 5000;
    EXPECT_EQ(SeedDistance(from, Advance(from, static_cast<int>(n))),
              SeedDistanceByStepping(from, Advance(from, static_cast<int>(n))));
  }
  // Equal states are 0 apart, not a full cycle. Below, the state just after 7 needs 2^32 - 1 steps
  // to come round to 7, as distance only runs forward.
  EXPECT_EQ(SeedDistance(0x5A0, 0x5A0), 0u);
  EXPECT_EQ(SeedDistance(NextSeed(7), 7), 0xFFFFFFFFu);
}

}  // namespace
