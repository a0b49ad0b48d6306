#include <gtest/gtest.h>

#include "core/filters.h"
#include "core/methods.h"

TEST(Filters, IvsFilter) {
  const uint16_t lo[6] = {0, 0, 0, 0, 0, 0}, hi[6] = {31, 31, 31, 31, 31, 31};
  cIVsFilter f;
  f.Set(lo, hi, 255, 0);
  for (uint32_t c : {0u, 0x3FFFFFFFu, 0x12345678u & 0x3FFFFFFF}) EXPECT_TRUE(f.Test(cIVs(c)));
  f.Set(lo, hi, 255, 71);
  EXPECT_FALSE(f.Test(cIVs(0x3FFFFFFF)));
  const uint16_t speed31[6] = {0, 0, 0, 31, 0, 0};
  f.Set(speed31, hi, 255, 0);
  EXPECT_FALSE(f.Test(cIVs(0x3FFFFFFF & ~(1u << 15))));  // Speed 30
  EXPECT_TRUE(f.Test(cIVs(0x3FFFFFFF)));
  f.Set(lo, hi, 15, 70);
  EXPECT_TRUE(f.Test(cIVs(0x3FFFFFFF)));
  f.Set(lo, hi, 14, 0);
  EXPECT_FALSE(f.Test(cIVs(0x3FFFFFFF)));
}

TEST(Filters, PidFilter) {
  cPIDFilter f;
  f.Set(255, 255, 255, false, 0, 0);
  for (uint32_t p : {0u, 0xFFFFFFFFu, 0x1234u}) EXPECT_TRUE(f.Test(p));
  f.Set(255, 0, 255, false, 0, 0);
  EXPECT_TRUE(f.Test(0x100));
  EXPECT_FALSE(f.Test(0x101));
  f.Set(255, 255, 255, true, 0, 0);
  EXPECT_TRUE(f.Test(0x00070000));
  EXPECT_FALSE(f.Test(0x00080000));
  f.Set(13, 255, 1, false, 0, 0);
  EXPECT_TRUE(f.Test(13));
  EXPECT_FALSE(f.Test(38));  // nature 13, ability 0
}

TEST(Filters, FrameListAndShinySearchBounds) {
  strShinyFilter = {};
  strShinyFilter.genderBound = 127;
  for (int i = 0; i < 6; ++i) CurrentIVs.ivs[i] = 0;
  EXPECT_FALSE(FrameListFilterTest(128));
  EXPECT_TRUE(FrameListFilterTest(127));
  EXPECT_FALSE(ShinySearchPIDTest(126));
  EXPECT_TRUE(ShinySearchPIDTest(127));
  strShinyFilter.natureText = "ようき";
  EXPECT_TRUE(ShinySearchPIDTest(138));
  EXPECT_FALSE(ShinySearchPIDTest(139));
  strShinyFilter.natureText = "指定外";  // no name of the table: nothing passes
  EXPECT_FALSE(FrameListFilterTest(13));
}

TEST(Filters, CurrentIvsTestLeavesHiddenPower) {
  strShinyFilter = {};
  EXPECT_TRUE(ShinySearchIVTest(0x3FFFFFFF));
  EXPECT_EQ(CurrentIVs.hpTypeName, "あく");
  EXPECT_EQ(CurrentIVs.hpPower, 70);
  strShinyFilter.hpTypeText = "ドラゴン";
  EXPECT_FALSE(ShinySearchIVTest(0x3FFFFFFF));
  EXPECT_EQ(CurrentIVs.hpTypeName, "あく");
  strShinyFilter = {};
  strShinyFilter.ivMin[3] = 31;
  EXPECT_FALSE(ShinySearchIVTest(0x3FFFFFFF & ~(1u << 15)));
}

TEST(Filters, ListingLine) {
  InitFilterLabels();
  strFilter.natureText = "ようき";
  strFilter.abilityText = "指定無し";
  strFilter.genderMin = 0;
  strFilter.methodEnabled.fill(true);
  const std::string line = "0x0000000D 0D(ようき) 特性２ Normal D/P or GBA";
  EXPECT_TRUE(ListingLineFilter(line, 13));
  strFilter.natureText = "ずぶとい";
  EXPECT_FALSE(ListingLineFilter(line, 13));
  strFilter.natureText = "指定無し";
  strFilter.methodEnabled.fill(false);
  EXPECT_FALSE(ListingLineFilter(line, 13));
  strFilter.methodEnabled[0] = true;
  EXPECT_TRUE(ListingLineFilter(line, 13));
  strFilter.genderMin = 14;
  EXPECT_FALSE(ListingLineFilter(line, 13));
  strFilter.genderMin = 0;
  strFilter.abilityText = "";  // an empty text is in no line
  EXPECT_FALSE(ListingLineFilter(line, 13));
}
