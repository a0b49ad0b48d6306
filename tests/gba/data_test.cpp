// The generated tables by name, and Ruby/Sapphire's clock seeds both ways.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/species.h"
#include "gba/gba.h"

namespace {

TEST(GbaData, EveryHeaderIsReachableByItsNameAndItsMapConstant) {
  std::map<std::pair<int, std::string>, int> firstOfMap;
  for (int i = 0; i < kGbaHeaderCount; ++i) {
    const GbaHeader& h = kGbaHeaders[i];
    const GbaGame g = static_cast<GbaGame>(h.game);
    EXPECT_EQ(FindGbaHeader(g, h.name), i) << h.name;
    firstOfMap.emplace(std::make_pair(int{h.game}, std::string(h.map)), i);
    EXPECT_EQ(FindGbaHeader(g, h.map), firstOfMap.at({int{h.game}, std::string(h.map)})) << h.map;
    EXPECT_TRUE(h.rate[0] || h.rate[1] || h.rate[2] || h.rate[3]) << h.name;
  }
  EXPECT_EQ(FindGbaHeader(GbaGame::Emerald, "どこでもない"), -1);
  EXPECT_EQ(FindGbaHeader(GbaGame::FireRed, "MAP_ROUTE101"), -1);
  // Floors and Altering Cave's sets carry their own names.
  EXPECT_GE(FindGbaHeader(GbaGame::Emerald, "いしのどうくつ B1F"), 0);
  EXPECT_GE(FindGbaHeader(GbaGame::Emerald, "へんげのどうくつ 8"), 0);
  EXPECT_EQ(FindGbaHeader(GbaGame::Emerald, "いしのどうくつ"), -1);
}

TEST(GbaData, TablesHoldWhatTheSheetsSay) {
  const int route1 = FindGbaHeader(GbaGame::FireRed, "MAP_ROUTE1");
  ASSERT_GE(route1, 0);
  EXPECT_EQ(kGbaHeaders[route1].land[0].dex, 16);  // Pidgey
  EXPECT_EQ(kGbaHeaders[route1].land[10].minLevel, 5);
  EXPECT_EQ(GbaHeadersWith(GbaGame::Emerald, GbaKind::Grass).size(), 95u);
  EXPECT_EQ(GbaHeadersWith(GbaGame::Ruby, GbaKind::SuperRod).size(), 52u);
  EXPECT_EQ(GbaHeadersWith(GbaGame::FireRed, GbaKind::RockSmash).size(), 14u);
  EXPECT_EQ(GbaStaticsOf(GbaGame::Emerald).size(), 29u);
  EXPECT_EQ(GbaStaticsOf(GbaGame::LeafGreen).size(), 30u);
  const int rayquaza = FindGbaStatic(GbaGame::Ruby, "レックウザ");
  ASSERT_GE(rayquaza, 0);
  EXPECT_EQ(kGbaStatics[rayquaza].level, 70);
}

// The day count as the peer tool counts it: days since 1 January 2000 plus
// one, less 2000's 366 days from 2001 on.
uint32_t PeerDays(int year, int month, int day) {
  static const int md[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  int days = 0;
  for (int y = 2000; y < year; ++y) days += leap(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += md[m - 1] + (m == 2 && leap(year) ? 1 : 0);
  days += day - 1;
  return static_cast<uint16_t>(days - (year > 2000 ? 366 : 0) + 1);
}

TEST(GbaClock, SeedsOfKnownTimes) {
  EXPECT_EQ(RubySapphireClockSeed({2000, 1, 1, 0, 0}), kDeadBatterySeed);
  // 2000-01-01 12:34: 1440 + 60·0x12 + 0x34.
  EXPECT_EQ(RubySapphireClockValue({2000, 1, 1, 12, 34}), 1440u + 60u * 0x12 + 0x34);
  // 2001 loses 2000's days: 1 January 2001 counts as day 1 again.
  EXPECT_EQ(RubySapphireDayCount(2001, 1, 1), 1u);
  EXPECT_EQ(RubySapphireDayCount(2000, 3, 1), 61u);
  EXPECT_EQ(RubySapphireDayCount(2002, 1, 1), 366u);
  const uint32_t v = RubySapphireClockValue({2005, 6, 15, 23, 59});
  EXPECT_EQ(RubySapphireClockSeed({2005, 6, 15, 23, 59}), (v >> 16) ^ (v & 0xFFFF));
  for (int year : {2000, 2001, 2004, 2010, 2099})
    for (int month = 1; month <= 12; ++month)
      EXPECT_EQ(RubySapphireDayCount(year, month, 28), PeerDays(year, month, 28));
}

// Every minute of a leap year and of the year after: the seed of the minute,
// and the minutes of the seed, agree both ways.
TEST(GbaClock, EveryMinuteOfAYearRoundTrips) {
  static const int md[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year : {2004, 2005}) {
    std::map<uint32_t, std::vector<std::tuple<int, int, int, int>>> bySeed;
    for (int month = 1; month <= 12; ++month) {
      const int days = md[month - 1] - (month == 2 && year % 4 != 0 ? 1 : 0);
      for (int day = 1; day <= days; ++day)
        for (int hour = 0; hour < 24; ++hour)
          for (int minute = 0; minute < 60; ++minute) {
            const uint32_t v = 1440u * PeerDays(year, month, day) + 960u * (hour / 10) + 60u * (hour % 10) +
                               16u * (minute / 10) + minute % 10;
            const uint32_t seed = (v >> 16) ^ (v & 0xFFFF);
            ASSERT_EQ(RubySapphireClockSeed({year, month, day, hour, minute}), seed);
            bySeed[seed].emplace_back(month, day, hour, minute);
          }
    }
    for (uint32_t seed = 0; seed < 65536; ++seed) {
      const std::vector<ClockTime> times = ClockTimesOfSeed(static_cast<uint16_t>(seed), year);
      const auto it = bySeed.find(seed);
      ASSERT_EQ(times.size(), it == bySeed.end() ? 0u : it->second.size()) << seed;
      for (size_t i = 0; i < times.size(); ++i) {
        const auto& [month, day, hour, minute] = it->second[i];
        EXPECT_EQ(times[i].year, year);
        EXPECT_EQ(std::make_tuple(times[i].month, times[i].day, times[i].hour, times[i].minute),
                  std::make_tuple(month, day, hour, minute));
      }
    }
  }
}

TEST(GbaClock, SeedsOfARangeAndTheNearestClockSeed) {
  const std::vector<uint32_t> day = ClockSeedsBetween({2000, 1, 1, 0, 0}, {2000, 1, 1, 23, 59});
  std::set<uint32_t> want;
  for (int h = 0; h < 24; ++h)
    for (int m = 0; m < 60; ++m) want.insert(RubySapphireClockSeed({2000, 1, 1, h, m}));
  EXPECT_EQ(std::set<uint32_t>(day.begin(), day.end()), want);
  EXPECT_THROW(ClockSeedsBetween({2000, 1, 2, 0, 0}, {2000, 1, 1, 0, 0}), std::exception);
  EXPECT_THROW(ClockSeedsBetween({2000, 2, 30, 0, 0}, {2000, 3, 1, 0, 0}), std::exception);
  // A seed a few frames after a clock seed walks back to it.
  uint32_t s = 0x5A0;
  for (int i = 0; i < 1234; ++i) s = s * 0x41C64E6Du + 0x6073u;
  const ClockOrigin o = NearestClockSeed(s);
  EXPECT_LE(o.seed, 0xFFFFu);
  EXPECT_LE(o.frames, 1234u);
  uint32_t back = o.seed;
  for (uint32_t i = 0; i < o.frames; ++i) back = back * 0x41C64E6Du + 0x6073u;
  EXPECT_EQ(back, s);
}

}  // namespace
