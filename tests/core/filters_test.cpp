/*
 * Checks the filters on IVs, PIDs and listing lines with values placed just inside and just
 * outside a bound. A filter object is set anew between checks, mostly one condition at a time, so
 * a failure points at that condition. IV composites hold five bits per stat with Speed at index 3,
 * and the low byte of a PID is its gender value.
 */
#include <gtest/gtest.h>

#include "core/filters.h"
#include "core/methods.h"

TEST(Filters, IvsFilter) {
  const uint16_t lo[6] = {0, 0, 0, 0, 0, 0}, hi[6] = {31, 31, 31, 31, 31, 31};
  cIVsFilter f;
  // 255 as the type and 0 as the least power let everything pass.
  f.Set(lo, hi, 255, 0);
  for (uint32_t c : {0u, 0x3FFFFFFFu, 0x12345678u & 0x3FFFFFFF}) EXPECT_TRUE(f.Test(cIVs(c)));
  // Six IVs of 31 give power 70, the highest there is, so a least power of 71 refuses them.
  f.Set(lo, hi, 255, 71);
  EXPECT_FALSE(f.Test(cIVs(0x3FFFFFFF)));
  const uint16_t speed31[6] = {0, 0, 0, 31, 0, 0};
  f.Set(speed31, hi, 255, 0);
  // Speed starts at bit 5 * 3 = 15; clearing that bit turns 31 into 30.
  EXPECT_FALSE(f.Test(cIVs(0x3FFFFFFF & ~(1u << 15))));  // Speed 30
  EXPECT_TRUE(f.Test(cIVs(0x3FFFFFFF)));
  f.Set(lo, hi, 15, 70);
  EXPECT_TRUE(f.Test(cIVs(0x3FFFFFFF)));
  // Six odd IVs give type 63 * 15 / 63 = 15, so asking for 14 fails.
  f.Set(lo, hi, 14, 0);
  EXPECT_FALSE(f.Test(cIVs(0x3FFFFFFF)));
}

TEST(Filters, PidFilter) {
  cPIDFilter f;
  f.Set(255, 255, 255, false, 0, 0);
  for (uint32_t p : {0u, 0xFFFFFFFFu, 0x1234u}) EXPECT_TRUE(f.Test(p));
  // The second argument is the highest low byte allowed: 0x100 has 0 and passes, 0x101 has 1.
  f.Set(255, 0, 255, false, 0, 0);
  EXPECT_TRUE(f.Test(0x100));
  EXPECT_FALSE(f.Test(0x101));
  f.Set(255, 255, 255, true, 0, 0);
  // With both IDs 0 the halves of the PID are XORed alone: 7 is below 8 and shiny, 8 is not.
  EXPECT_TRUE(f.Test(0x00070000));
  EXPECT_FALSE(f.Test(0x00080000));
  f.Set(13, 255, 1, false, 0, 0);
  EXPECT_TRUE(f.Test(13));
  // 38 % 25 is 13 as well, so it is the even PID that fails.
  EXPECT_FALSE(f.Test(38));  // nature 13, ability 0
}

TEST(Filters, FrameListAndShinySearchBounds) {
  strShinyFilterRecord f;
  f.genderMax = 127;  // the frame lists' bound: at most
  f.genderMin = 127;  // the searches' bound: at least
  CurrentIVsRecord ivs;
  EXPECT_FALSE(FrameListFilterTest(f, ivs, 128));
  EXPECT_TRUE(FrameListFilterTest(f, ivs, 127));
  EXPECT_FALSE(ShinySearchPIDTest(f, 126));
  EXPECT_TRUE(ShinySearchPIDTest(f, 127));
  f.natureText = "ようき";
  // 138 % 25 = 13 is ようき, and its low byte of 138 also meets the least value of 127, so the nature
  // alone decides.
  EXPECT_TRUE(ShinySearchPIDTest(f, 138));
  EXPECT_FALSE(ShinySearchPIDTest(f, 139));
  f.natureText = "指定外";  // no name of the table: nothing passes
  EXPECT_FALSE(FrameListFilterTest(f, ivs, 13));
}

TEST(Filters, CurrentIvsTestLeavesHiddenPower) {
  strShinyFilterRecord f;
  CurrentIVsRecord ivs;
  EXPECT_TRUE(ShinySearchIVTest(f, ivs, 0x3FFFFFFF));
  EXPECT_EQ(ivs.hpTypeName, "あく");
  EXPECT_EQ(ivs.hpPower, 70);
  f.hpTypeText = "ドラゴン";
  EXPECT_FALSE(ShinySearchIVTest(f, ivs, 0x3FFFFFFF));
  EXPECT_EQ(ivs.hpTypeName, "あく");
  // Clears the type text, or it would refuse the IVs before the Speed bound mattered.
  f = {};
  f.ivMin[3] = 31;
  EXPECT_FALSE(ShinySearchIVTest(f, ivs, 0x3FFFFFFF & ~(1u << 15)));
}

TEST(Filters, ListingLine) {
  strFilterRecord strFilter;
  strFilter.natureText = "ようき";
  strFilter.abilityText = "指定無し";
  strFilter.genderMin = 0;
  strFilter.methodEnabled.fill(true);
  // PID 0x0D fits the line throughout: nature 13, an odd PID for 特性２, and the gender value 13
  // passed as the last argument.
  const std::string line = "0x0000000D 0D(ようき) 特性２ Normal D/P or GBA";
  EXPECT_TRUE(ListingLineFilter(strFilter, line, 13));
  strFilter.natureText = "ずぶとい";
  EXPECT_FALSE(ListingLineFilter(strFilter, line, 13));
  strFilter.natureText = "指定無し";
  strFilter.methodEnabled.fill(false);
  EXPECT_FALSE(ListingLineFilter(strFilter, line, 13));
  // Entry 0 belongs to the method named in this line, so it alone is enough.
  strFilter.methodEnabled[0] = true;
  EXPECT_TRUE(ListingLineFilter(strFilter, line, 13));
  strFilter.genderMin = 14;
  EXPECT_FALSE(ListingLineFilter(strFilter, line, 13));
  strFilter.genderMin = 0;
  strFilter.abilityText = "";  // an empty text is in no line
  EXPECT_FALSE(ListingLineFilter(strFilter, line, 13));
}
