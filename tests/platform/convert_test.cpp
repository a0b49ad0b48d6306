/*
 * Pins down which texts the number readers accept and which value each one gives. One table sends
 * the same text through the 32-bit, the 64-bit and the defaulting integer read, so the three can
 * be compared row by row. The remaining tests cover the reads that throw ConvertError, the message
 * it carries, and the floating-point read.
 */
#include <gtest/gtest.h>

#include "platform/convert.h"

// Hex may fill all bits of the type and then turns negative: "0xFFFFFFFF" is -1 in 32 bits but
// 4294967295 in 64. Decimal must fit the signed range. A leading blank is accepted, a trailing one
// is not.
TEST(Convert, IntegerReads) {
  struct Row {
    const char* text;
    bool ok32;
    int32_t v32;
    bool ok64;
    int64_t v64;
  };
  const Row rows[] = {
      {"0", true, 0, true, 0},
      {"123", true, 123, true, 123},
      {"-45", true, -45, true, -45},
      {"+7", true, 7, true, 7},
      {" 12", true, 12, true, 12},
      {"0x10", true, 16, true, 16},
      {"0X1f", true, 31, true, 31},
      {"-0x10", true, -16, true, -16},
      {"$FF", true, 255, true, 255},
      {"0xFFFFFFFF", true, -1, true, 0xFFFFFFFFll},
      {"2147483647", true, 2147483647, true, 2147483647},
      {"2147483648", false, 0, true, 2147483648ll},
      {"-2147483648", true, INT32_MIN, true, -2147483648ll},
      {"0x100000000", false, 0, true, 0x100000000ll},
      {"9223372036854775808", false, 0, false, 0},
      {"0xFFFFFFFFFFFFFFFF", false, 0, true, -1},
      {"", false, 0, false, 0},
      {"abc", false, 0, false, 0},
      {"12 ", false, 0, false, 0},
      {"0x", false, 0, false, 0},
      {"1.5", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"１２", false, 0, false, 0},
  };
  for (const Row& r : rows) {
    int32_t v32 = 0;
    int64_t v64 = 0;
    EXPECT_EQ(TryStrToInt(r.text, v32), r.ok32) << r.text;
    if (r.ok32) {
      EXPECT_EQ(v32, r.v32) << r.text;
    }
    EXPECT_EQ(TryStrToInt64(r.text, v64), r.ok64) << r.text;
    if (r.ok64) {
      EXPECT_EQ(v64, r.v64) << r.text;
    }
    // No row holds 77 as its value, so getting 77 can only mean that the default was used.
    EXPECT_EQ(StrToIntDef(r.text, 77), r.ok32 ? r.v32 : 77) << r.text;
  }
}

TEST(Convert, StrictReadsQuoteTheText) {
  try {
    StrToInt("abc");
    // Reached only if nothing was thrown; FAIL then ends the test.
    FAIL();
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' は有効な整数値ではありません");
  }
  EXPECT_THROW(StrToInt("3000000000"), ConvertError);
  EXPECT_THROW(StrToInt64(""), ConvertError);
  EXPECT_EQ(StrToU32("0xFFFFFFFF"), 0xFFFFFFFFu);
  EXPECT_EQ(StrToU32("-1"), 0xFFFFFFFFu);
  // The value is read in 64 bits and only its low 32 are kept, so the ninth hex digit is dropped.
  EXPECT_EQ(StrToU32("0x1FFFFFFFF"), 0xFFFFFFFFu);
  EXPECT_EQ(HexSeed(0xAB), "0x000000AB");
}

TEST(Convert, FloatReads) {
  EXPECT_DOUBLE_EQ(StrToFloat("123.9"), 123.9);
  EXPECT_DOUBLE_EQ(StrToFloat("4294967295"), 4294967295.0);
  EXPECT_DOUBLE_EQ(StrToFloat(" -2 "), -2.0);
  EXPECT_DOUBLE_EQ(StrToFloat("1e3"), 1000.0);
  // Hex, "inf" and "nan" are refused although strtod would accept them, and a comma does not count
  // as a decimal point.
  for (const char* bad : {"0x10", "", "abc", "1,5", "inf", "nan"}) EXPECT_THROW(StrToFloat(bad), ConvertError) << bad;
}
