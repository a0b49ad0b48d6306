/*
 * Checks the list that steps the generator backwards from a seed, where entry 0 is the seed itself
 * and entry i lies i steps before it. The output is collected in memory and either compared with
 * text built by snprintf or parsed back into step and seed pairs, which are held against a
 * separate PrevSeed walk. The date seed test takes the written list as its reference, so it relies
 * on WriteInverseList being right.
 */
#include "lists/inverselist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/prng.h"
#include "listtools_sinks.h"
#include "platform/cp932.h"

namespace {

struct InvLine {
  uint64_t step;
  uint32_t seed;
};

// Parses the cp932 lines "-%5u回目,0x%08X".
std::vector<InvLine> ParseInverse(const std::string& text) {
  // Kept in cp932 because the lines are searched as raw bytes, without converting them back.
  const std::string mark = cp932::FromUtf8("回目,0x");
  std::vector<InvLine> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t m = line.find(mark);
    EXPECT_EQ(line[0], '-');
    EXPECT_NE(m, std::string::npos);
    // stoull skips the blanks that pad the step, so "-    0回目,0xAB050700" gives step 0. The mark
    // includes "0x", so the hex digits start right after it.
    out.push_back({std::stoull(line.substr(1, m - 1)),
                   static_cast<uint32_t>(std::stoul(line.substr(m + mark.size()), nullptr, 16))});
  }
  return out;
}

// The hour is the byte in bits 16 to 23 and the limit applies to the low 16 bits; the top byte
// plays no part. 0xAB050700 has hour byte 0x05 and low half 0x0700.
TEST(IsTimeLikeSeed, HourSelectorAndLowLimit) {
  struct Case {
    uint32_t seed;
    int32_t hour;
    uint32_t lowMax;
    bool expected;
  } cases[] = {
      {0xAB050700, 5, 0x800, true},     // hour 5, low half within the limit
      {0xAB050800, 5, 0x800, true},     // the limit itself passes
      {0xAB050801, 5, 0x800, false},    // low half above the limit
      {0xAB060700, 5, 0x800, false},    // another hour
      {0x12345678, 254, 0xFFFF, true},  // 0xFE: any hour, and this limit lets all through
      {0x12FF5678, 254, 0x5678, true},  {0x12175678, 255, 0xFFFF, true},  // 0xFF: hour bytes 0x00-0x17
      {0x12005678, 255, 0xFFFF, true},  {0x12185678, 255, 0xFFFF, false},
      {0x12FF0000, 255, 0xFFFF, false}, {0x12FF0000, -1, 0xFFFF, false},  // a negative hour matches no hour byte
      {0xAB000000, 0, 0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsTimeLikeSeed(c.seed, c.hour, c.lowMax), c.expected)
        << std::hex << c.seed << " h=" << std::dec << c.hour;
}

TEST(WriteInverseList, OneEntryIsTheListSeedItself) {
  StringSink sink;
  InverseListRequest r;
  r.seed = 0xAB050700;
  r.count = 1;
  // Matches the seed's own hour byte 0x05; the time filter stays on here and would drop the entry
  // for another hour.
  r.hour = 5;
  EXPECT_TRUE(WriteInverseList(sink, r));
  EXPECT_EQ(sink.text, cp932::FromUtf8("-    0回目,0xAB050700\n"));
}

TEST(WriteInverseList, UnfilteredLinesMatchTheFormatAndStepBackToTheSeed) {
  // 100001 entries: the step count outgrows its five-character field at the end.
  StringSink sink;
  InverseListRequest r;
  r.seed = 0x5EED1234;
  r.count = 100001;
  r.timeOnly = false;
  ASSERT_TRUE(WriteInverseList(sink, r));
  std::string expected;
  uint32_t s = r.seed;
  for (unsigned i = 0; i < 100001; ++i) {
    char b[64];
    // %5u is a minimum width: step 100000, the last entry, widens its line instead of being cut.
    std::snprintf(b, sizeof b, "-%5u%s0x%08X\n", i, cp932::FromUtf8("回目,").c_str(), s);
    expected += b;
    s = PrevSeed(s);
  }
  // The full text is compared here because the walk below parses just the first 91 lines, up to
  // the first line end at or after byte 2000 with 22 bytes a line.
  ASSERT_EQ(sink.text, expected);
  // Walking each entry forward by its step count gives back the list seed.
  for (const InvLine& l : ParseInverse(sink.text.substr(0, sink.text.find('\n', 2000) + 1)))
    EXPECT_EQ(Advance(l.seed, static_cast<int>(l.step)), r.seed);
}

TEST(WriteInverseList, TimeFilterKeepsExactlyTheDateShapedSeeds) {
  // A date seed planted 5000 steps before the list seed is found at step 5000.
  const uint32_t dateSeed = 0xEA170262;
  InverseListRequest r;
  r.seed = Advance(dateSeed, 5000);
  r.count = 300000;
  r.hour = 23;
  r.lowMax = 0x800;
  StringSink sink;
  ASSERT_TRUE(WriteInverseList(sink, r));
  const std::vector<InvLine> lines = ParseInverse(sink.text);
  std::vector<InvLine> expected;
  uint32_t s = r.seed;
  for (uint64_t i = 0; i < 300000; ++i, s = PrevSeed(s))
    if ((s & 0xFFFF) <= 0x800 && ((s >> 16) & 0xFF) == 23) expected.push_back({i, s});
  // Stops the test on a length mismatch, since the loop indexes both vectors with the same k.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].step, expected[k].step);
    EXPECT_EQ(lines[k].seed, expected[k].seed);
  }
  bool found = false;
  for (const auto& l : lines) found |= (l.step == 5000 && l.seed == dateSeed);
  EXPECT_TRUE(found);
}

TEST(WriteInverseList, NoEntriesForCountZeroOrBelow) {
  for (int64_t count : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
    StringSink sink;
    InverseListRequest r;
    r.count = count;
    // With the filter off, an empty list can only come from the count. INT64_MIN would become a
    // huge count if it were read as unsigned.
    r.timeOnly = false;
    EXPECT_TRUE(WriteInverseList(sink, r));
    EXPECT_EQ(sink.text, "");
  }
}

TEST(WriteInverseList, StopsAtTheFirstFailedWrite) {
  // An endless unfiltered list into a sink that fails at once ends quickly.
  FailingSink sink(0);
  InverseListRequest r;
  r.count = INT64_MAX;
  r.timeOnly = false;
  EXPECT_FALSE(WriteInverseList(sink, r));
  // Leaves room for one more write after the failed first one.
  EXPECT_LE(sink.writes, 2);
}

}  // namespace

namespace {

TEST(DateSeedsInInverseList, AreTheListedSeedsADateCanMakeNearestFirst) {
  const uint32_t dateSeed = 0xEA170262;
  struct Case {
    bool timeOnly;
    int32_t hour;
    uint32_t lowMax;
    int64_t count;
  };
  // The planted seed's low half 0x0262 fits even the smallest filtered limit, 0x300, and its step
  // 5000 lies within 30000. The last case stops at 3000 and relies on the unfiltered entries that
  // happen to have an hour byte up to 23.
  const Case cases[] = {{true, 23, 0x800, 30000},
                        {true, kAnyValidHour, 0x400, 30000},
                        {true, kAnyHour, 0x300, 30000},
                        {false, 0, 0, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    InverseListRequest r;
    r.seed = Advance(dateSeed, 5000);
    r.count = c.count;
    r.timeOnly = c.timeOnly;
    r.hour = c.hour;
    r.lowMax = c.lowMax;
    StringSink sink;
    ASSERT_TRUE(WriteInverseList(sink, r));
    std::vector<InvLine> want;
    for (const InvLine& l : ParseInverse(sink.text))
      if (((l.seed >> 16) & 0xFF) <= 23) want.push_back(l);
    // The cap of 1048576 is above every count used here, so it cuts nothing off.
    const std::vector<DateSeedChoice> got = DateSeedsInInverseList(r, 1u << 20);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_FALSE(got.empty());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].frames, static_cast<int64_t>(want[k].step));
      EXPECT_EQ(got[k].seed, want[k].seed);
      EXPECT_EQ(got[k].from, r.seed);
      EXPECT_EQ(Advance(got[k].seed, static_cast<int>(got[k].frames)), r.seed);
    }
    // A cap keeps the nearest ones.
    const std::vector<DateSeedChoice> few = DateSeedsInInverseList(r, 2);
    // got is known not to be empty, so few has a last element to read.
    ASSERT_EQ(few.size(), std::min<size_t>(2, got.size()));
    EXPECT_EQ(few.back().frames, got[few.size() - 1].frames);
  }
}

}  // namespace
