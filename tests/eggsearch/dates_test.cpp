// The boots a date range and a delay range make: each seed once per delay and
// hour, with the earliest date and time of the ranges that makes it.
#include <gtest/gtest.h>

#include <map>

#include "eggsearch/form.h"
#include "platform/convert.h"
#include "search_fixture.h"

namespace {

TEST(EggDates, EachSeedCarriesTheEarliestTimeOfTheRangesThatMakesIt) {
  const EggDateRange ranges[] = {
      {2025, {2, 3}, {27, 31}, {5, 6}, {0, 2}, {57, 59}},  // Feb 29-31 and Mar 32+ do not exist
      {2024, {2, 2}, {28, 30}, {0, 0}, {10, 10}, {0, 59}},
      {2030, {1, 12}, {1, 31}, {12, 12}, {0, 0}, {0, 0}},
  };
  for (const EggDateRange& d : ranges) {
    BootEggRequest r;
    r.date = d;
    r.delayMin = r.delayMax = 777;
    r.mtAdvances = {0, 0};
    // Brute force: every date and time of the ranges in order.
    std::map<uint32_t, DateTime> first;
    for (int h = d.hour.min; h <= d.hour.max; ++h)
      for (int mo = d.month.min; mo <= d.month.max; ++mo)
        for (int day = d.day.min; day <= std::min(d.day.max, DaysOfMonth(d.year, mo)); ++day)
          for (int mi = d.minute.min; mi <= d.minute.max; ++mi)
            for (int s = d.second.min; s <= d.second.max; ++s) {
              const DateTime t{d.year, mo, day, h, mi, s};
              first.emplace(InitialSeed(t, 777), t);
            }
    const std::vector<BootEggRow> rows = AllRows(r);
    EXPECT_EQ(BootEggSeedCount(r), static_cast<int64_t>(first.size()));
    ASSERT_EQ(rows.size(), first.size());
    for (const BootEggRow& w : rows) {
      ASSERT_TRUE(first.count(w.seed)) << std::hex << w.seed;
      EXPECT_EQ(w.time, first.at(w.seed)) << std::hex << w.seed;
    }
  }
}

TEST(EggDates, AYearOverADelayRangeCoversEveryTopByteAndHour) {
  BootEggRequest r;
  r.date.year = 2026;
  r.delayMin = 1000;
  r.delayMax = 1009;
  EXPECT_EQ(BootEggSeedCount(r), 10 * 24 * 256);
}

TEST(EggSearch, StopsAtTheRowLimitAndOnRequest) {
  BootEggRequest r;
  r.date.year = 2026;
  r.delayMin = 1000;
  r.delayMax = 1009;
  r.maxRows = 1000;
  BootEggOutcome o;
  EXPECT_EQ(AllRows(r, &o).size(), 1000u);
  EXPECT_TRUE(o.truncated);
  RunProgress whole;
  r.maxRows = kMaxEggRows;
  r.pidFilter.shinyOnly = true;
  r.progress = &whole;
  AllRows(r, &o);
  EXPECT_FALSE(o.stopped || o.truncated);
  EXPECT_EQ(whole.done.load(), static_cast<uint64_t>(BootEggSeedCount(r)));
  EXPECT_EQ(whole.total.load(), whole.done.load());
  EXPECT_FALSE(whole.Halted());
  RunProgress progress;
  progress.stop = true;
  r.progress = &progress;
  EXPECT_TRUE(AllRows(r, &o).empty());
  EXPECT_TRUE(o.stopped);
  EXPECT_TRUE(progress.Halted());
}

TEST(EggSearch, RefusesRangesOutOfBounds) {
  using Set = void (*)(BootEggRequest&);
  const Set cases[] = {
      [](BootEggRequest& r) { r.date.year = 2100; },
      [](BootEggRequest& r) {
        r.date.month = {0, 12};
      },
      [](BootEggRequest& r) {
        r.date.day = {5, 4};
      },
      [](BootEggRequest& r) {
        r.date.hour = {0, 24};
      },
      [](BootEggRequest& r) { r.delayMin = -1; },
      [](BootEggRequest& r) { r.delayMax = r.delayMin + kMaxEggDelaySpan; },
      [](BootEggRequest& r) {
        r.mtAdvances = {0, kMaxEggAdvance + 1};
      },
      [](BootEggRequest& r) {
        r.lcgAdvances = {3, 2};
      },
      [](BootEggRequest& r) { r.pidFilter.gender = 1; },  // no species
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    BootEggRequest r;
    cases[i](r);
    EXPECT_THROW(SearchBootEggs(r, [](std::vector<BootEggRow>&&) {}), ConvertError) << i;
  }
}

}  // namespace

namespace {

TEST(EggForm, ReadsAFieldAsTheWholeRangeAFixedValueOrARange) {
  struct Case {
    const char* text;
    IntRange range;
  };
  const Case good[] = {{"", {1, 12}}, {"  ", {1, 12}}, {"7", {7, 7}}, {" 3-5 ", {3, 5}}, {"1 - 12", {1, 12}}};
  for (const Case& c : good) EXPECT_EQ(ReadFieldRange(c.text, 1, 12, "月"), c.range) << c.text;
  for (const char* bad : {"0", "13", "5-3", "-5", "3-", "a-5", "3-5-7", "x"}) {
    try {
      ReadFieldRange(bad, 1, 12, "月");
      ADD_FAILURE() << bad;
    } catch (const ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos) << e.what();
    }
  }
}

TEST(EggForm, ReadsTheLcgAdvancesApartFromTheMtOnesWhenGiven) {
  BootEggForm f;
  f.advanceMin = "2";
  f.advanceMax = "9";
  BootEggRequest r = ReadBootEggForm(f);
  EXPECT_EQ(r.mtAdvances, (IntRange{2, 9}));
  EXPECT_EQ(r.lcgAdvances, (IntRange{2, 9}));
  f.lcgAdvanceMin = "100";
  f.lcgAdvanceMax = " 300";
  r = ReadBootEggForm(f);
  EXPECT_EQ(r.mtAdvances, (IntRange{2, 9}));
  EXPECT_EQ(r.lcgAdvances, (IntRange{100, 300}));
  f.lcgAdvanceMax = "99";  // below its minimum
  EXPECT_THROW(ReadBootEggForm(f), ConvertError);
  f.lcgAdvanceMax = "3x";
  try {
    ReadBootEggForm(f);
    ADD_FAILURE();
  } catch (const ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("'3x'"), std::string::npos) << e.what();
  }
}

TEST(EggForm, ReadsTheRowLimitWithinOneToTheMost) {
  BootEggForm f;
  EXPECT_EQ(ReadBootEggForm(f).maxRows, kMaxEggRows);
  f.maxRows = " 3";
  EXPECT_EQ(ReadBootEggForm(f).maxRows, 3u);
  for (const char* bad : {"0", "100001", "x", ""}) {
    f.maxRows = bad;
    try {
      ReadBootEggForm(f);
      ADD_FAILURE() << bad;
    } catch (const ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
