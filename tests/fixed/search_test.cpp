#include <gtest/gtest.h>

#include <random>

#include "core/datewalk.h"
#include "core/prng.h"
#include "core/species.h"
#include "core/values.h"
#include "fixed/fixed.h"
#include "fixed/form.h"
#include "fixed/search_path.h"
#include "platform/convert.h"
#include "wild/wild.h"

namespace {

std::vector<StaticRow> Search(const StaticSearchRequest& r, StaticOutcome* outcome = nullptr) {
  std::vector<StaticRow> rows;
  const StaticOutcome o =
      SearchStatic(r, [&rows](std::vector<StaticRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  if (outcome) *outcome = o;
  return rows;
}

std::vector<StaticRow> List(const StaticListRequest& r) {
  std::vector<StaticRow> rows;
  ListStatic(r, [&rows](std::vector<StaticRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  return rows;
}

StaticFilter ExactIvs(uint32_t composite) {
  StaticFilter f;
  for (size_t k = 0; k < 6; ++k) f.ivAllowed[k] = 1u << ((composite >> (5 * k)) & 31);
  return f;
}

// A row found by the searcher, made again by the generator from its seed.
void ExpectReplays(const StaticRow& row) {
  const StaticTemplate& t = kStaticTemplates[row.tpl];
  const StaticRow again =
      StaticAt(row.tpl, static_cast<StaticLead>(row.lead), row.syncNature, Advance(row.seed, row.before));
  EXPECT_EQ(again.pid, row.pid) << HexSeed(row.seed);
  EXPECT_EQ(again.ivs, row.ivs) << HexSeed(row.seed);
  EXPECT_EQ(again.charmed, row.charmed);
  EXPECT_EQ(again.gender, row.gender);
  if (row.frame >= 0) {
    EXPECT_TRUE(IsDateShaped(row.dateSeed, DateSeedShape{}));
    EXPECT_EQ(JumpAhead(row.dateSeed, static_cast<uint32_t>(row.frame)), row.seed);
    EXPECT_EQ(row.frame % 2, 0);
    // The list from the date seed gives the row at its frame.
    StaticListRequest l;
    l.tpl = row.tpl;
    l.lead = static_cast<StaticLead>(row.lead);
    l.syncNature = row.syncNature;
    l.seed = row.dateSeed;
    l.firstFrame = row.frame;
    l.frameCount = 1;
    l.extraRoutePicks = t.bird > 0 ? (row.before - DrawsBeforeBird(t, 0)) : 0;
    const std::vector<StaticRow> listed = List(l);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back().pid, row.pid);
    EXPECT_EQ(listed.back().ivs, row.ivs);
  }
}

TEST(FixedSearch, EveryCreatureTheGeneratorMakesIsFoundAtItsSeedAndReplays) {
  std::mt19937 rng(2026);
  int found = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const int version = static_cast<int>(rng() % 3);
    const std::vector<int> tpls = StaticTemplatesOf(version);
    const int tpl = tpls[rng() % tpls.size()];
    const StaticTemplate& t = kStaticTemplates[tpl];
    std::vector<StaticLead> offered;
    for (int l = 0; l < kStaticLeadCount; ++l)
      if (LeadOffered(t, static_cast<StaticLead>(l))) offered.push_back(static_cast<StaticLead>(l));
    const StaticLead lead = offered[rng() % offered.size()];
    const int syncNature = static_cast<int>(rng() % 25);
    const int extra = t.bird > 0 ? static_cast<int>(rng() % 3) : 0;
    const uint32_t seed = rng();
    const StaticRow made = StaticAt(tpl, lead, syncNature, Advance(seed, DrawsBeforeBird(t, extra)));

    StaticSearchRequest r;
    r.tpl = tpl;
    r.leads.fill(false);
    for (StaticLead l : offered) r.leads[static_cast<size_t>(l)] = true;
    r.syncNature = rng() % 2 ? -1 : syncNature;
    r.filter = ExactIvs(made.ivs);
    r.extraRoutePicks = extra;
    r.dateSeeds = 1 + static_cast<int>(rng() % 2);
    r.dates.limit = 3000;
    const std::vector<StaticRow> rows = Search(r);
    bool hit = false;
    for (const StaticRow& row : rows) {
      ExpectReplays(row);
      hit |= row.seed == seed && row.lead == static_cast<uint8_t>(lead) && row.pid == made.pid &&
             row.before == DrawsBeforeBird(t, extra);
    }
    EXPECT_TRUE(hit) << StaticTemplateName(tpl) << " lead " << static_cast<int>(lead) << " seed " << HexSeed(seed);
    found += static_cast<int>(rows.size());
  }
  EXPECT_GT(found, 120);
}

TEST(FixedSearch, FiltersKeepOnlyMatchingRowsAndNearestDatesComeFirst) {
  StaticSearchRequest r;
  r.tpl = FindStaticTemplate(2, "ヒードラン");
  r.leads = {true, true, true, true};
  r.filter.ivAllowed = {1u << 31, IvRangeMask(0, 31), 1u << 31, 1u << 31, IvRangeMask(30, 31), 1u << 31};
  r.filter.natures = 1u << 15 | 1u << 16;  // ひかえめ, おっとり
  r.filter.gender = 1;
  r.filter.ability = 0;
  r.dateSeeds = 3;
  StaticOutcome out;
  const std::vector<StaticRow> rows = Search(r, &out);
  EXPECT_EQ(out.total, 64);
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    const StaticRow& row = rows[i];
    EXPECT_TRUE(row.pid % 25 == 15 || row.pid % 25 == 16);
    EXPECT_EQ(row.gender, 1);
    EXPECT_EQ(row.pid & 1, 0u);
    ExpectReplays(row);
    if (i > 0 && rows[i - 1].seed == row.seed && rows[i - 1].lead == row.lead && rows[i - 1].pid == row.pid) {
      EXPECT_LT(rows[i - 1].frame, row.frame);
    }
  }
}

TEST(FixedSearch, HiddenPowerAndShinyFiltersAndTheRowLimit) {
  StaticSearchRequest r;
  r.tpl = FindStaticTemplate(0, "ディアルガ");
  r.leads = {true, true, false, false};
  r.filter.ivAllowed = {IvRangeMask(30, 31), IvRangeMask(30, 31), IvRangeMask(30, 31),
                        IvRangeMask(30, 31), IvRangeMask(30, 31), IvRangeMask(30, 31)};
  r.filter.hpType = 9;
  r.filter.hpMinPower = 70;
  const std::vector<StaticRow> typed = Search(r);
  EXPECT_FALSE(typed.empty());
  for (const StaticRow& row : typed) {
    const cIVs ivs(row.ivs);
    EXPECT_EQ(ivs.HiddenPowerType(), 9);
    EXPECT_EQ(ivs.HiddenPowerPower(), 70);
  }
  r.filter.hpType = -1;
  r.filter.hpMinPower = 30;
  r.maxRows = 5;
  StaticOutcome out;
  EXPECT_EQ(Search(r, &out).size(), 5u);
  EXPECT_TRUE(out.truncated);
  r.maxRows = 1000;
  r.filter.shinyOnly = true;
  r.filter.tid = 12345;
  r.filter.sid = 54321;
  for (const StaticRow& row : Search(r)) EXPECT_TRUE(IsShinyPID(row.pid, 12345, 54321));
}

TEST(FixedSearch, RefusesWhatCannotBeSearched) {
  StaticSearchRequest r;
  r.tpl = FindStaticTemplate(2, "ディアルガ");
  r.leads = {false, false, true, false};  // Cute Charm on a genderless legendary
  EXPECT_THROW(Search(r), ConvertError);
  r.leads = {false, false, false, false};
  EXPECT_THROW(Search(r), ConvertError);
  r.tpl = FindStaticTemplate(2, "マナフィ");
  r.leads = {true, false, false, false};
  r.filter.natures = 1;  // the egg's PID comes from the clock
  EXPECT_THROW(Search(r), ConvertError);
  r.tpl = FindStaticTemplate(2, "ポッチャマ");
  r.filter.natures = (1u << 25) - 1;
  r.leads = {false, true, false, false};  // Method 1 takes no lead
  EXPECT_THROW(Search(r), ConvertError);
  StaticListRequest l;
  l.tpl = r.tpl;
  l.lead = StaticLead::Synchronize;
  EXPECT_THROW(List(l), ConvertError);
}

TEST(FixedSearch, ListAndSearchAgreeOnAFrameRange) {
  // Every frame of a list from a date seed whose IVs are asked for is found
  // by the searcher at that frame.
  const uint32_t date = 0x0A0C0456;
  StaticListRequest l;
  l.tpl = FindStaticTemplate(2, "ギラティナ/やぶれたせかい");
  l.lead = StaticLead::Synchronize;
  l.syncNature = 3;
  l.seed = date;
  l.frameCount = 300;
  const std::vector<StaticRow> listed = List(l);
  ASSERT_EQ(listed.size(), 300u);
  for (int64_t frame : {0, 1, 2, 57, 200, 299}) {
    const StaticRow& want = listed[static_cast<size_t>(frame)];
    StaticSearchRequest r;
    r.tpl = l.tpl;
    r.leads = {false, true, false, false};
    r.syncNature = 3;
    r.filter = ExactIvs(want.ivs);
    r.dates.evenOnly = false;
    r.dateSeeds = 100;
    r.dates.lowMin = 0x456;
    r.dates.lowMax = 0x456;
    bool hit = false;
    for (const StaticRow& row : Search(r)) hit |= row.dateSeed == date && row.frame == frame && row.pid == want.pid;
    EXPECT_TRUE(hit) << frame;
  }
}

// The wild page's Method J on grass takes one slot draw before the same draws.
TEST(FixedAgreesWithWild, MethodJFrameForFrame) {
  EncounterSettings s;
  s.version = WildVersion::Platinum;
  s.bank = LocationBanks(WildVersion::Platinum, EncounterKind::Grass).front();
  const EncounterTable table = BuildTable(s);
  const int heatran = FindStaticTemplate(2, "ヒードラン");
  const int dialga = FindStaticTemplate(2, "ディアルガ");
  const std::pair<StaticLead, Lead> leads[] = {{StaticLead::None, Lead::None},
                                               {StaticLead::Synchronize, Lead::Synchronize},
                                               {StaticLead::CuteCharmMale, Lead::CuteCharmMale},
                                               {StaticLead::CuteCharmFemale, Lead::CuteCharmFemale}};
  std::mt19937 rng(99);
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    const uint32_t seed = rng();
    const auto [mine, theirs] = leads[i % 4];
    const int nature = static_cast<int>(rng() % 25);
    const WildRow w = EncounterAt(table, s, theirs, nature, PrevSeed(seed));
    const uint8_t ratio = kSpeciesFacts[w.dex].genderRatio;
    // Cute Charm takes its draw only on a species of random gender: compare
    // with a static species of the same kind.
    int tpl = dialga;
    if (mine == StaticLead::CuteCharmMale || mine == StaticLead::CuteCharmFemale) {
      if (ratio != 127 && HasRandomGender(ratio)) continue;
      if (ratio == 127) tpl = heatran;
    }
    const StaticRow r = StaticAt(tpl, mine, nature, seed);
    EXPECT_EQ(r.pid, w.pid) << HexSeed(seed);
    EXPECT_EQ(r.ivs, w.ivs) << HexSeed(seed);
    EXPECT_EQ(r.ivSeed, w.ivSeed);
    EXPECT_EQ(r.charmed, w.charmed);
    EXPECT_EQ(r.band, EncounterAt(table, s, theirs, nature, seed).band);
    ++compared;
  }
  EXPECT_GT(compared, 3000);
}

TEST(FixedForm, ReadsSetsRangesAndRefusesBadTexts) {
  StaticSearchForm f;
  f.version = "P";
  f.templ = "Palkia";
  f.leads = "all";
  f.filter.ivSets = {"31", "0-1", "*", "", "30/31", "0-3/31"};
  f.filter.natures = "ようき,おくびょう";
  const StaticSearchRequest r = ReadStaticSearch(f);
  EXPECT_EQ(r.tpl, FindStaticTemplate(1, "パルキア"));
  EXPECT_EQ(r.leads, (std::array<bool, 4>{true, true, false, false}));
  EXPECT_EQ(r.filter.ivAllowed[0], 1u << 31);
  EXPECT_EQ(r.filter.ivAllowed[1], 3u);
  EXPECT_EQ(r.filter.ivAllowed[2], ~0u);
  EXPECT_EQ(r.filter.ivAllowed[3], 0x8000000Fu);  // S, shown last, is kept fourth
  EXPECT_EQ(r.filter.ivAllowed[4], ~0u);
  EXPECT_EQ(r.filter.ivAllowed[5], 3u << 30);
  EXPECT_EQ(r.filter.natures, 1u << 13 | 1u << 10);
  const std::pair<const char*, std::function<void(StaticSearchForm&)>> bad[] = {
      {"version", [](StaticSearchForm& g) { g.version = "X"; }},
      {"template", [](StaticSearchForm& g) { g.templ = "ピカチュウ"; }},
      {"iv set", [](StaticSearchForm& g) { g.filter.ivSets[0] = "32"; }},
      {"iv set order", [](StaticSearchForm& g) { g.filter.ivSets[0] = "5-3"; }},
      {"iv set text", [](StaticSearchForm& g) { g.filter.ivSets[0] = "abc"; }},
      {"nature", [](StaticSearchForm& g) { g.filter.natures = "ようき,x"; }},
      {"lead", [](StaticSearchForm& g) { g.leads = "magnet"; }},
      {"max", [](StaticSearchForm& g) { g.maxRows = "0"; }},
  };
  for (const auto& [what, spoil] : bad) {
    StaticSearchForm g = f;
    spoil(g);
    EXPECT_THROW(ReadStaticSearch(g), ConvertError) << what;
  }
  StaticListForm l;
  l.templ = "1";
  l.version = "D";
  l.seed = "0x100000000";
  EXPECT_THROW(ReadStaticList(l), ConvertError);
}

}  // namespace

namespace {

TEST(FixedRuns, StopAtACheckpointAndReportProgress) {
  RunProgress p;
  StaticListRequest l;
  l.tpl = FindStaticTemplate(0, "ユクシー");
  l.frameCount = 10000;
  l.progress = &p;
  p.stop = true;
  std::vector<StaticRow> rows;
  const StaticOutcome listed =
      ListStatic(l, [&rows](std::vector<StaticRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  EXPECT_TRUE(listed.stopped);
  EXPECT_TRUE(p.Halted());
  EXPECT_EQ(rows.size(), 4096u);  // the frames up to the first check point, each whole
  EXPECT_EQ(rows.back().frame, 4095);
  EXPECT_EQ(p.total.load(), 10000u);

  RunProgress q;
  StaticSearchRequest s;
  s.tpl = l.tpl;
  s.filter.ivAllowed = {1u << 31, 1u << 31, 1u << 31, 1u << 31, IvRangeMask(0, 31), IvRangeMask(0, 31)};
  s.progress = &q;
  s.maxRows = kMaxStaticRows;
  std::vector<StaticRow> all, kept;
  const StaticOutcome whole =
      SearchStatic(s, [&all](std::vector<StaticRow>&& b) { all.insert(all.end(), b.begin(), b.end()); });
  EXPECT_FALSE(whole.stopped);
  EXPECT_EQ(q.done.load(), 1024u);
  // Stopped at its first check point, a batch of 256 combinations (Sp. Attack
  // 31-24, best first, with every Sp. Defense): the rows of those
  // combinations, all of them.
  q.stop = true;
  EXPECT_TRUE(
      SearchStatic(s, [&kept](std::vector<StaticRow>&& b) { kept.insert(kept.end(), b.begin(), b.end()); }).stopped);
  EXPECT_EQ(q.done.load(), 256u);
  std::vector<uint32_t> want, got;
  for (const StaticRow& row : all)
    if (cIVs(row.ivs).SpA() >= 24) want.push_back(row.seed);
  for (const StaticRow& row : kept) got.push_back(row.seed);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(got, want);
}

}  // namespace

namespace {

// An IV set written by the page (from the IV calculator's sets) reads back as
// the same set, whatever its runs.
TEST(FixedForm, IvSetEditTextReadsBackAsItsMask) {
  const std::pair<uint32_t, const char*> known[] = {
      {~0u, "0-31"}, {1u << 31, "31"}, {0x8000000Fu, "0-3/31"}, {0b1010u, "1/3"}, {0u, "なし"}};
  for (const auto& [mask, text] : known) EXPECT_EQ(IvSetEditText(mask), text);
  std::mt19937 rng(21);
  for (int i = 0; i < 500; ++i) {
    // Sparse, dense and run-shaped masks alike.
    uint32_t mask = rng() & rng();
    if (i % 3 == 1) mask = rng() | rng();
    if (i % 3 == 2) mask = IvRangeMask(static_cast<int>(rng() % 16), static_cast<int>(16 + rng() % 16));
    if (mask == 0) continue;
    StaticFilterForm f;
    f.ivSets[3] = IvSetEditText(mask);
    EXPECT_EQ(ReadStaticFilter(f).ivAllowed[static_cast<size_t>(kDisplayToStorage[3])], mask) << f.ivSets[3];
  }
  StaticFilterForm none;
  none.ivSets[0] = IvSetEditText(0);
  EXPECT_THROW(ReadStaticFilter(none), ConvertError);
}

// The other starts of a seed: date-shaped, each its frames before the seed,
// nearest first, the first the one the plain walk finds.
TEST(FixedDates, DateSeedsBehindASeedAreNearestFirstAndLeadToIt) {
  std::mt19937 rng(7);
  for (const bool even : {true, false}) {
    DateSeedShape shape;
    shape.evenOnly = even;
    for (int i = 0; i < 20; ++i) {
      const uint32_t seed = rng();
      const std::vector<DateSeedHit> hits = DateSeedsBehind(seed, shape, 12);
      ASSERT_FALSE(hits.empty());
      uint32_t nearest = 0;
      int64_t frames = 0;
      ASSERT_TRUE(NearestDateSeed(seed, shape, nearest, frames));
      EXPECT_EQ(hits[0].seed, nearest);
      EXPECT_EQ(hits[0].frames, frames);
      for (size_t k = 0; k < hits.size(); ++k) {
        EXPECT_TRUE(IsDateShaped(hits[k].seed, shape));
        EXPECT_EQ(JumpAhead(hits[k].seed, static_cast<uint32_t>(hits[k].frames)), seed);
        if (even) EXPECT_EQ(hits[k].frames % 2, 0);
        if (k) EXPECT_GT(hits[k].frames, hits[k - 1].frames);
      }
    }
  }
  DateSeedShape tight;
  tight.limit = 0;
  EXPECT_TRUE(DateSeedsBehind(0x12345678, tight, 5).empty());  // not date-shaped itself, no walk allowed
}

}  // namespace

namespace {

// The batched recovery finds the rows the one-at-a-time path finds, in the
// same order, over random templates, leads and filters.
TEST(FixedSearch, BatchedRecoveryGivesThePlainPathsRows) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 24; ++round) {
    StaticSearchRequest r;
    const std::vector<int> mine = StaticTemplatesOf(static_cast<int>(rng() % 3));
    r.tpl = mine[rng() % mine.size()];
    const StaticTemplate& t = kStaticTemplates[r.tpl];
    for (int l = 1; l < kStaticLeadCount; ++l)
      r.leads[static_cast<size_t>(l)] = LeadOffered(t, static_cast<StaticLead>(l)) && rng() % 2;
    // Three stats fixed, three in a few values: a few hundred combinations.
    for (size_t k = 0; k < 6; ++k) {
      const int lo = static_cast<int>(rng() % 28);
      r.filter.ivAllowed[k] = k < 3 ? 1u << lo : IvRangeMask(lo, lo + static_cast<int>(rng() % 5));
    }
    if (round % 3 == 0) r.filter.hpType = static_cast<int>(rng() % 16);
    if (t.method != StaticMethod::MysteryEgg) {
      if (round % 4 == 1) r.filter.natures = round % 8 == 1 ? 1u << (rng() % 25) : rng() & ((1u << 25) - 1);
      if (round % 4 == 2) r.filter.ability = static_cast<int>(rng() % 2);
      if (round % 4 == 3) r.filter.gender = static_cast<int>(rng() % 3);
    }
    r.extraRoutePicks = t.bird > 0 ? static_cast<int>(rng() % 3) : 0;
    r.dateSeeds = 1 + static_cast<int>(rng() % 3);
    r.maxRows = kMaxStaticRows;
    std::vector<StaticRow> fast, plain;
    SearchStaticBy(
        r, [&fast](std::vector<StaticRow>&& b) { fast.insert(fast.end(), b.begin(), b.end()); }, true);
    SearchStaticBy(
        r, [&plain](std::vector<StaticRow>&& b) { plain.insert(plain.end(), b.begin(), b.end()); }, false);
    ASSERT_EQ(fast.size(), plain.size()) << StaticTemplateName(r.tpl);
    for (size_t i = 0; i < fast.size(); ++i) {
      EXPECT_EQ(fast[i].seed, plain[i].seed);
      EXPECT_EQ(fast[i].dateSeed, plain[i].dateSeed);
      EXPECT_EQ(fast[i].frame, plain[i].frame);
      EXPECT_EQ(fast[i].pid, plain[i].pid);
      EXPECT_EQ(fast[i].ivs, plain[i].ivs);
      EXPECT_EQ(fast[i].lead, plain[i].lead);
      EXPECT_EQ(fast[i].before, plain[i].before);
      EXPECT_EQ(fast[i].otherDates, plain[i].otherDates);
    }
  }
}

}  // namespace

namespace {

// The searchers' order as one number: storage order, HP outermost.
uint32_t OrderKey(uint32_t ivs) {
  uint32_t key = 0;
  for (int k = 0; k < 6; ++k) key = key << 5 | ((ivs >> (5 * k)) & 31);
  return key;
}

// Platinum Giratina with Synchronize: a search cut short by its limit keeps
// the best spreads (IVs from 31 down), one row per encounter with its nearest
// date-shaped seed and the count of the others looked for; the outcome names
// the combination the limit was reached at.
TEST(FixedSearch, ACappedSearchKeepsTheBestSpreadsOneRowPerEncounter) {
  StaticSearchRequest r;
  r.tpl = FindStaticTemplate(2, "ギラティナ/やぶれたせかい");
  r.leads = {false, true, false, false};
  r.syncNature = 3;  // いじっぱり
  r.filter.natures = 1u << 3;
  r.filter.ivAllowed = {IvRangeMask(30, 31), IvRangeMask(30, 31), IvRangeMask(20, 31),
                        IvRangeMask(20, 31), IvRangeMask(0, 31),  IvRangeMask(20, 31)};
  r.dateSeeds = 3;
  r.maxRows = 6000;
  StaticOutcome wide, capped;
  const std::vector<StaticRow> more = Search(r, &wide);
  r.maxRows = 500;
  const std::vector<StaticRow> first = Search(r, &capped);
  ASSERT_TRUE(wide.truncated);
  ASSERT_TRUE(capped.truncated);
  ASSERT_EQ(first.size(), 500u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].seed, more[i].seed);
    EXPECT_EQ(first[i].ivs, more[i].ivs);
  }
  // The limit was met by the next row the longer search gives.
  EXPECT_EQ(capped.capIvs, more[500].ivs);
  for (size_t i = 1; i < more.size(); ++i) ASSERT_GE(OrderKey(more[i - 1].ivs), OrderKey(more[i].ivs)) << i;
  const cIVs best(first.front().ivs);
  EXPECT_EQ(best.HP(), 31u);
  EXPECT_EQ(best.Atk(), 31u);
  EXPECT_EQ(best.Def(), 31u);
  for (size_t i = 0; i < first.size(); i += 5) {
    const std::vector<DateSeedHit> hits = DateSeedsBehind(first[i].seed, r.dates, r.dateSeeds);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(first[i].dateSeed, hits[0].seed);
    EXPECT_EQ(first[i].frame, hits[0].frames);
    EXPECT_EQ(first[i].otherDates, static_cast<int32_t>(hits.size()) - 1);
  }
}

}  // namespace
