/*
 * Checks the helpers that read form fields: range checks with their messages, splitting and
 * trimming of lists, and the choice of an entry by name.
 */
#include "platform/fieldread.h"

#include <gtest/gtest.h>

namespace {

// Both bounds belong to the range. The message quotes the text as typed, so 0x11 appears as '0x11'
// and not as 17.
TEST(FieldRead, RangeChecksNameTheValueAndTheBounds) {
  EXPECT_NO_THROW(CheckRange(0, 0, 31, "個体値"));
  EXPECT_NO_THROW(CheckRange(31, 0, 31, "個体値"));
  try {
    CheckRange(32, 0, 31, "個体値");
    FAIL() << "32 passed";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'32' は個体値の範囲 (0～31) ではありません");
  }
  EXPECT_THROW(CheckRange(-1, 0, 31, "個体値"), ConvertError);
  EXPECT_EQ(ReadNumberIn("0x10", 0, 16, "x"), 16);
  try {
    ReadNumberIn("0x11", 0, 16, "待ち時間");
    FAIL() << "0x11 passed";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'0x11' は待ち時間の範囲 (0～16) ではありません");
  }
  EXPECT_THROW(ReadNumberIn("abc", 0, 16, "x"), ConvertError);
}

// The empty part between two commas is kept, so positions in the list do not shift. Choice accepts
// an entry from either array and returns its index.
TEST(FieldRead, SplitsAndTrimsListsAndPicksChoices) {
  EXPECT_EQ(SplitTrimmed(" a , b,, c ", ','), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(Trimmed("   "), "");
  const std::array<const char*, 2> names = {"♂", "♀"}, words = {"male", "female"};
  EXPECT_EQ(Choice<2>("♀", names, words, "性別"), 1);
  EXPECT_EQ(Choice<2>("male", names, words, "性別"), 0);
  EXPECT_THROW(Choice<2>("x", names, words, "性別"), ConvertError);
}

}  // namespace
