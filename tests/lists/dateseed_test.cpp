#include "lists/dateseed.h"

#include <gtest/gtest.h>

TEST(MakeDateSeed, KnownDates) {
  struct Case {
    DateSeedFields f;
    uint32_t expected;
  } cases[] = {
      // (12*31+59+59) = 490 = 0x1EA: only its low byte stays in the top byte.
      {{2008, 12, 31, 23, 59, 59, 0x25A}, 0xEA170262},
      {{2000, 1, 1, 0, 0, 0, 0}, 0x01000000},
      {{2009, 3, 14, 15, 9, 26, 0x25A}, ((3u * 14 + 9 + 26) << 24) + (15u << 16) + 9 + 0x25A},
      // The low half is added, not or-ed: a large addend carries into the hour byte.
      {{2000, 1, 1, 5, 0, 0, 0x10000}, 0x01060000},
      // A year before 2000 borrows from the upper bytes.
      {{1999, 1, 1, 0, 0, 0, 0}, 0x00FFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeDateSeed(c.f), c.expected) << c.f.year << "/" << c.f.month;
}

TEST(MakeDateSeed, YearTwoThousandWithoutAddendHasAZeroLowHalf) {
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(MakeDateSeed({2000, month, 28, 13, 30, 30, 0}) & 0xFFFF, 0u);
}

TEST(DateSeedFieldsFromTexts, NonNumbersTakeTheirDefaults) {
  const DateSeedFields f = DateSeedFieldsFromTexts("x", "x", "", "abc", "1.5", " ", "zz");
  EXPECT_EQ(MakeDateSeed(f), MakeDateSeed(DateSeedFields{}));
  EXPECT_EQ(f.year, 2000);
  EXPECT_EQ(f.month, 1);
  EXPECT_EQ(f.day, 1);
  const DateSeedFields g = DateSeedFieldsFromTexts("2008", "x", "31", "23", "59", "59", "0x25A");
  EXPECT_EQ(g.month, 1);
  EXPECT_EQ(g.addend, 0x25A);
  EXPECT_EQ(MakeDateSeed(g), ((31u + 59 + 59) << 24) + (23u << 16) + 8 + 0x25A);
}

TEST(DateTimeTextsOf, ZeroPaddedFieldsAndShortDate) {
  LocalDateTime t;
  t.year = 2009;
  t.month = 3;
  t.day = 7;
  t.hour = 4;
  t.minute = 0;
  t.second = 9;
  const DateTimeTexts x = DateTimeTextsOf(t);
  EXPECT_EQ(x.year, "2009");
  EXPECT_EQ(x.month, "03");
  EXPECT_EQ(x.day, "07");
  EXPECT_EQ(x.hour, "04");
  EXPECT_EQ(x.minute, "00");
  EXPECT_EQ(x.second, "09");
  EXPECT_EQ(x.shortDate, "2009/03/07");
  // The texts read back into the seed of the same moment.
  EXPECT_EQ(MakeDateSeed(DateSeedFieldsFromTexts(x.year, x.month, x.day, x.hour, x.minute, x.second, "0")),
            MakeDateSeed({2009, 3, 7, 4, 0, 9, 0}));
}
