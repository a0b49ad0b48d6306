// The GBA page's form read into requests, and the IV sets a search takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/filterwords.h"
#include "core/identify_ranges.h"
#include "gba/form.h"
#include "gba/gba.h"
#include "platform/convert.h"

namespace {

std::vector<GbaRow> Collect(const std::function<GbaOutcome(const GbaRowsSink&)>& run) {
  std::vector<GbaRow> rows;
  run([&rows](std::vector<GbaRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  return rows;
}

GbaPlaceForm Route110() {
  GbaPlaceForm p;
  p.encounter = {GbaGame::Emerald, FindGbaHeader(GbaGame::Emerald, "MAP_ROUTE110"), GbaKind::Grass, false, false};
  return p;
}

// Display order (H A B C D S) in the form, storage order (H A B S C D) in the filter.
TEST(GbaForm, FilterTakesDisplayOrderAndSets) {
  GbaFilterForm f;
  f.ivMin = {"1", "2", "3", "4", "5", "6"};
  f.ivSets = {"", "", "", "0-4/30/31", "", " 31 "};
  f.nature = "ようき";
  f.gender = "♀";
  f.ability = "2";
  f.hpType = "こおり";
  f.hpPower = "60";
  f.tid = "12345";
  const GbaFilter g = ReadGbaFilter(f);
  EXPECT_EQ(g.ivMin, (std::array<int, 6>{1, 2, 3, 6, 4, 5}));
  EXPECT_EQ(g.ivSets[4], 0xC000001Fu);  // C
  EXPECT_EQ(g.ivSets[3], 1u << 31);     // S
  EXPECT_EQ(g.ivSets[0], 0xFFFFFFFFu);
  EXPECT_EQ(g.nature, 13);
  EXPECT_EQ(g.gender, 1);
  EXPECT_EQ(g.ability, 1);
  EXPECT_EQ(g.hpType, 13);
  EXPECT_EQ(g.hpMinPower, 60);
  EXPECT_EQ(g.tid, 12345u);
  // The sets the IV calculator gives read back as they were written.
  for (uint32_t mask : {0x1u, 0xC000001Fu, 0xAAAAAAAAu, 0xFFFFFFFFu})
    EXPECT_EQ(IvSetOfText(IvSetText(mask)), mask) << IvSetText(mask);
}

TEST(GbaForm, BadFieldsAreNamedByTheirText) {
  struct Case {
    std::function<void(GbaSearchForm&)> change;
    std::string quoted;
  } cases[] = {
      {[](GbaSearchForm& f) { f.filter.ivMin[0] = "32"; }, "'32'"},
      {[](GbaSearchForm& f) { f.filter.ivMax[2] = "x"; }, "'x'"},
      {[](GbaSearchForm& f) { f.filter.ivSets[1] = "3-40"; }, "'40'"},
      {[](GbaSearchForm& f) { f.filter.ivSets[1] = "1/b"; }, "'b'"},
      {[](GbaSearchForm& f) { f.filter.nature = "げんき"; }, "'げんき'"},
      {[](GbaSearchForm& f) { f.filter.sid = "65536"; }, "'65536'"},
      {[](GbaSearchForm& f) { f.maxFrame = "-1"; }, "'-1'"},
      {[](GbaSearchForm& f) { f.maxRows = "0"; }, "'0'"},
      {[](GbaSearchForm& f) { f.syncNature = "sync"; }, "'sync'"},
      {[](GbaSearchForm& f) {
         f.place.encounter.game = GbaGame::FireRed;
         f.initial.seeds = "0x12, zz";
       },
       "'zz'"},
      {[](GbaSearchForm& f) {
         f.place.encounter.game = GbaGame::Ruby;
         f.initial.clockTo = "2000-02-30 00:00";
       },
       "'30'"},
      {[](GbaSearchForm& f) {
         f.place.encounter.game = GbaGame::Sapphire;
         f.initial.clockFrom = "2000/01/01";
       },
       "'2000/01/01'"},
  };
  for (const Case& c : cases) {
    GbaSearchForm f;
    f.place = Route110();
    c.change(f);
    try {
      ReadGbaSearch(f);
      ADD_FAILURE() << c.quoted << " read without error";
    } catch (const ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(c.quoted), std::string::npos) << e.what();
    }
  }
}

TEST(GbaForm, InitialSeedsFollowTheGame) {
  GbaInitialForm f;
  f.seeds = "0x1234, 99";
  f.clockFrom = "2000-01-01 12:34";
  f.clockTo = "2000-01-01 12:35";
  // Emerald always starts from 0.
  EXPECT_EQ(ReadInitialSeeds(GbaGame::Emerald, f), std::vector<uint32_t>{0});
  EXPECT_EQ(ReadInitialSeeds(GbaGame::FireRed, f), (std::vector<uint32_t>{0x1234, 99}));
  EXPECT_EQ(ReadInitialSeeds(GbaGame::Ruby, f), ClockSeedsBetween({2000, 1, 1, 12, 34}, {2000, 1, 1, 12, 35}));
  EXPECT_EQ(ReadClockSeed(f.clockFrom), RubySapphireClockSeed({2000, 1, 1, 12, 34}));
  f.source = GbaSeedSource::Typed;
  EXPECT_EQ(ReadInitialSeeds(GbaGame::Sapphire, f), (std::vector<uint32_t>{0x1234, 99}));
  f.seeds = " , ";
  EXPECT_THROW(ReadInitialSeeds(GbaGame::LeafGreen, f), ConvertError);
  // Dates read and written in one shape.
  for (const ClockTime t :
       {ClockTime{2000, 1, 1, 0, 0}, ClockTime{2099, 12, 31, 23, 59}, ClockTime{2004, 2, 29, 9, 5}}) {
    const ClockTime back = ReadClockTime(ClockTimeText(t));
    EXPECT_EQ(ClockTimeText(back), ClockTimeText(t));
    EXPECT_EQ(RubySapphireClockSeed(back), RubySapphireClockSeed(t));
  }
  EXPECT_EQ(ClockTimeText({2004, 2, 9, 7, 5}), "2004-02-09 07:05");
}

TEST(GbaForm, WildOrFixedReadersTakeTheirOwnTarget) {
  GbaListForm f;
  f.place = Route110();
  f.lead = GbaLead::Synchronize;
  f.syncNature = "おくびょう";
  f.seed = "0x5A0";
  f.firstFrame = "4000000000";
  f.frameCount = "5";
  const GbaListRequest r = ReadGbaList(f);
  EXPECT_EQ(r.syncNature, 10);
  EXPECT_EQ(r.initialSeed, 0x5A0u);
  EXPECT_EQ(r.firstFrame, 4000000000ll);
  EXPECT_THROW(ReadGbaStaticList(f), ConvertError);
  f.place.target = GbaTarget::Fixed;
  EXPECT_THROW(ReadGbaStaticList(f), ConvertError);  // no template chosen
  f.place.templ = GbaStaticsOf(GbaGame::Ruby).front();
  EXPECT_THROW(ReadGbaStaticList(f), ConvertError);  // a Ruby template in Emerald
  f.place.templ = FindGbaStatic(GbaGame::Emerald, "レックウザ");
  EXPECT_EQ(ReadGbaStaticList(f).templ, f.place.templ);
  EXPECT_THROW(ReadGbaList(f), ConvertError);
}

// A search with IV sets gives exactly the rows of the search over the ranges
// around them whose IVs are in the sets, wild and fixed alike.
TEST(GbaSearchSets, SetsKeepTheRowsOfTheirValues) {
  std::array<uint32_t, 6> sets{};
  sets.fill(1u << 31);
  sets[1] = (1u << 0) | (1u << 2) | (1u << 30);  // Attack 0, 2 or 30
  sets[3] = (1u << 29) | (1u << 31);             // Speed 29 or 31
  const std::array<int, 6> lo{31, 0, 31, 29, 31, 31}, hi{31, 30, 31, 31, 31, 31};
  const auto inSets = [&sets](const GbaRow& r) {
    for (int k = 0; k < 6; ++k)
      if (!(sets[static_cast<size_t>(k)] >> ((r.ivs >> (5 * k)) & 31) & 1)) return false;
    return true;
  };
  const auto same = [](const GbaRow& a, const GbaRow& b) { return a.seed == b.seed && a.method == b.method; };

  GbaSearchRequest w;
  w.encounter = Route110().encounter;
  w.methods = {true, true, true};
  w.maxRows = kMaxGbaRows;
  w.filter.ivMin = lo;
  w.filter.ivMax = hi;
  std::vector<GbaRow> wide = Collect([&](const GbaRowsSink& k) { return SearchGbaWild(w, k); });
  w.filter.ivSets = sets;
  const std::vector<GbaRow> narrow = Collect([&](const GbaRowsSink& k) { return SearchGbaWild(w, k); });
  wide.erase(std::remove_if(wide.begin(), wide.end(), [&](const GbaRow& r) { return !inSets(r); }), wide.end());
  ASSERT_FALSE(narrow.empty());
  EXPECT_TRUE(std::equal(wide.begin(), wide.end(), narrow.begin(), narrow.end(), same));

  GbaStaticSearchRequest s;
  s.templ = FindGbaStatic(GbaGame::Emerald, "レックウザ");
  s.methods = {true, false, true};
  s.filter.ivMin = lo;
  s.filter.ivMax = hi;
  s.filter.ivSets = sets;
  std::vector<GbaRow> fixedNarrow = Collect([&](const GbaRowsSink& k) { return SearchGbaStatic(s, k); });
  s.filter.ivSets.fill(0xFFFFFFFFu);
  std::vector<GbaRow> fixedWide = Collect([&](const GbaRowsSink& k) { return SearchGbaStatic(s, k); });
  fixedWide.erase(std::remove_if(fixedWide.begin(), fixedWide.end(), [&](const GbaRow& r) { return !inSets(r); }),
                  fixedWide.end());
  ASSERT_FALSE(fixedNarrow.empty());
  EXPECT_TRUE(std::equal(fixedWide.begin(), fixedWide.end(), fixedNarrow.begin(), fixedNarrow.end(), same));

  // A stat with no value left gives no combination and no row.
  w.filter.ivSets[2] = 1u << 5;
  const GbaOutcome none = SearchGbaWild(w, [](std::vector<GbaRow>&&) {});
  EXPECT_EQ(none.total, 0u);
  EXPECT_EQ(none.rows, 0u);
}

// The list keeps only the frames whose IVs are in the sets.
TEST(GbaSearchSets, ListFiltersBySets) {
  GbaListRequest r;
  r.encounter = Route110().encounter;
  r.initialSeed = 0x1234;
  r.frameCount = 3000;
  r.filter.ivSets[0] = 0x0000FFFFu;  // HP below 16
  const std::vector<GbaRow> rows = Collect([&](const GbaRowsSink& k) { return ListGbaWild(r, k); });
  ASSERT_GT(rows.size(), 1000u);
  ASSERT_LT(rows.size(), 2000u);
  for (const GbaRow& row : rows) EXPECT_LT(row.ivs & 31, 16u);
}

}  // namespace
