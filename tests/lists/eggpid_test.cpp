/*
 * Checks the egg PID list by recomputing its contents with a separately seeded std::mt19937.
 * ListOf collects a whole list in memory as cp932 bytes, Lines checks and drops its header and
 * turns the rest into UTF-8, and PidOf and DrawNumberOf read fields back from a line. DrawEggPid
 * is also called directly to pin down its re-roll chain and how many twister outputs it takes.
 */
#include "lists/eggpid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/values.h"
#include "listtools_sinks.h"
#include "platform/cp932.h"

namespace {

const std::string kHeader = cp932::FromUtf8("回数,PID,性格値,特性値,性別値\n");

// The list's lines after the header, back in UTF-8.
std::vector<std::string> Lines(const std::string& text) {
  // EXPECT, since gtest's ASSERT macros work only in functions returning void. A wrong header is
  // recorded and the parsing goes on.
  EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
  std::vector<std::string> out;
  // The header is cut off before the conversion because kHeader.size() counts cp932 bytes, not
  // UTF-8 ones.
  std::istringstream in(cp932::ToUtf8(text.substr(kHeader.size())));
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}
// Reads the eight hex digits after the first comma: "00001回目,D091BB5C," gives 0xD091BB5C.
uint32_t PidOf(const std::string& line) {
  return static_cast<uint32_t>(std::stoul(line.substr(line.find(',') + 1, 8), nullptr, 16));
}
uint32_t DrawNumberOf(const std::string& line) { return static_cast<uint32_t>(std::stoul(line.substr(0, 5))); }

std::string ListOf(const EggListRequest& r) {
  StringSink sink;
  EXPECT_TRUE(WriteEggPidList(sink, r));
  return sink.text;
}

TEST(EggTwister, IsStandardMt19937) {
  EggListRequest r;
  // 5489 is the standard default seed of MT19937. The low bytes of its first two outputs, 0x5C and
  // 0xF6, are below 255, so the default gender bound drops neither line.
  r.seed = 5489;
  const std::vector<std::string> lines = Lines(ListOf(r));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("00001回目,D091BB5C,")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("00002回目,22AE9EF6,")) << lines[1];
}

TEST(WriteEggPidList, EveryLineMatchesThePrintfFormat) {
  // Re-roll off: the PIDs are the twister's outputs. The default gender bound
  // 255 leaves out gender value 255 only.
  EggListRequest r;
  r.seed = 0xBEEF;
  r.tid = 12345;
  r.sid = 54321;
  std::mt19937 mt(r.seed);
  std::string expected = kHeader;
  int shiny = 0;
  for (unsigned n = 1; n <= 30000; ++n) {
    const uint32_t pid = mt();
    // n has already advanced, so a draw left out leaves a gap in the numbering.
    if ((pid & 0xFF) == 255) continue;
    const bool s = ((r.tid ^ r.sid ^ (pid >> 16) ^ (pid & 0xFFFF)) < 8);
    shiny += s;
    char b[128];
    // Names are converted before formatting because %-10s pads by bytes: five kana fill the ten
    // columns in cp932 but would take fifteen bytes in UTF-8.
    std::snprintf(b, sizeof b, "%05u%s,%08X,%-10s,%d,%03d%s\n", n, cp932::FromUtf8("回目").c_str(), pid,
                  cp932::FromUtf8(kNatureNames[pid % 25]).c_str(), static_cast<int>(pid & 1) + 1,
                  static_cast<int>(pid & 0xFF), s ? cp932::FromUtf8(",★").c_str() : "");
    expected += b;
  }
  EXPECT_EQ(ListOf(r), expected);
}

TEST(WriteEggPidList, FiltersKeepExactlyTheMatchingDraws) {
  // A bound of 31 passes gender values 0 to 30. The bound -1 becomes 0xFFFFFFFF when cast to
  // unsigned, so that case passes every draw.
  struct Case {
    int32_t nature, genderBelow, ability;
  } cases[] = {{3, 255, kEggAny}, {kEggAny, 31, 1}, {24, 128, 0}, {kEggAny, -1, kEggAny}};
  for (const auto& c : cases) {
    EggListRequest r;
    r.seed = 42;
    r.nature = c.nature;
    r.genderBelow = c.genderBelow;
    r.ability = c.ability;
    std::mt19937 mt(r.seed);
    std::vector<uint32_t> expected;
    for (int n = 1; n <= 30000; ++n) {
      const uint32_t pid = mt();
      if ((c.nature == kEggAny || pid % 25 == static_cast<uint32_t>(c.nature)) &&
          (pid & 0xFF) < static_cast<uint32_t>(c.genderBelow) &&
          (c.ability == kEggAny || (pid & 1) == static_cast<uint32_t>(c.ability)))
        expected.push_back(pid);
    }
    std::vector<uint32_t> got;
    for (const auto& l : Lines(ListOf(r))) got.push_back(PidOf(l));
    EXPECT_EQ(got, expected) << c.nature << " " << c.genderBelow << " " << c.ability;
  }
}

TEST(WriteEggPidList, FiltersThatPassNothingLeaveTheHeader) {
  // Each triple blocks through one filter: no gender value is below 0, and -2 equals no nature or
  // ability value.
  for (auto [nature, gender, ability] : {std::tuple{kEggAny, 0, kEggAny}, {-2, 255, kEggAny}, {kEggAny, 255, -2}}) {
    EggListRequest r;
    r.nature = nature;
    r.genderBelow = gender;
    r.ability = ability;
    EXPECT_EQ(ListOf(r), kHeader);
  }
}

TEST(WriteEggPidList, ShinyOnlyFindsAPlantedShinyDraw) {
  // Choose the trainer so that the 777th draw after the seed is shiny.
  std::mt19937 mt(2024);
  uint32_t pid = 0;
  for (int n = 0; n < 777; ++n) pid = mt();
  EggListRequest r;
  r.seed = 2024;
  // With sid 0 the XOR of trainer and PID halves comes out as 5, which is below 8 and so shiny.
  r.tid = (pid >> 16) ^ (pid & 0xFFFF) ^ 5;
  r.sid = 0;
  r.shinyOnly = true;
  // 256 passes all gender values; the default 255 would lose the planted draw if its low byte were
  // 255.
  r.genderBelow = 256;
  const std::vector<std::string> lines = Lines(ListOf(r));
  bool found = false;
  for (const auto& l : lines) {
    EXPECT_TRUE(l.ends_with(",★")) << l;
    EXPECT_TRUE(IsShinyPID(PidOf(l), r.tid, r.sid)) << l;
    found |= DrawNumberOf(l) == 777 && PidOf(l) == pid;
  }
  EXPECT_TRUE(found);
  EXPECT_LT(lines.size(), 30u);  // about 4 in 30000 for a given trainer
}

TEST(DrawEggPid, RerollKeepsTheFirstShinyCandidateOrTheFifth) {
  // The raw twister output, then its re-roll chain.
  std::mt19937 raw(99);
  uint32_t chain[5];
  chain[0] = raw();
  for (int i = 1; i < 5; ++i) chain[i] = chain[i - 1] * 0x6C078965u + 1;
  // Used as tid with sid 0, this gives an XOR of exactly 0 for that candidate.
  const auto xorOf = [](uint32_t p) { return (p >> 16) ^ (p & 0xFFFF); };
  for (int shinyAt = 0; shinyAt < 5; ++shinyAt) {
    // A trainer for whom candidate `shinyAt` is shiny (and, for this seed,
    // none before it).
    const uint32_t tid = xorOf(chain[shinyAt]);
    // An earlier shiny candidate would end the chain too soon, so the expected value holds only if
    // this does.
    for (int k = 0; k < shinyAt; ++k) ASSERT_FALSE(IsShinyPID(chain[k], tid, 0));
    std::mt19937 mt(99);
    EXPECT_EQ(DrawEggPid(mt, tid, 0, true), chain[shinyAt]) << shinyAt;
    std::mt19937 off(99);
    EXPECT_EQ(DrawEggPid(off, tid, 0, false), chain[0]);
  }
  // No candidate shiny: the fifth is kept as it is.
  uint32_t tid = 0;
  // Each candidate is shiny for eight tid values, so the five rule out at most 40 and the search
  // ends by tid 40.
  while ([&] {
    for (uint32_t c : chain)
      if (IsShinyPID(c, tid, 0)) return true;
    return false;
  }())
    ++tid;
  std::mt19937 mt(99);
  EXPECT_EQ(DrawEggPid(mt, tid, 0, true), chain[4]);
  // Each draw takes exactly one twister output, re-rolled or not.
  EXPECT_EQ(DrawEggPid(mt, tid, 0, true) == 0 ? 0u : 1u, 1u);
  // Two outputs are dropped to match the two DrawEggPid calls on mt; the third must then agree.
  std::mt19937 ref(99);
  ref();
  ref();
  EXPECT_EQ(mt(), ref());
}

TEST(WriteEggPidList, RerollRaisesTheShinyShare) {
  EggListRequest r;
  r.seed = 7;
  r.tid = 1000;
  r.sid = 2000;
  r.reroll = true;
  r.shinyOnly = true;
  r.genderBelow = 256;
  // A first candidate that is already shiny is kept, so the re-roll can add lines to this list but
  // not remove any.
  const size_t withReroll = Lines(ListOf(r)).size();
  r.reroll = false;
  const size_t without = Lines(ListOf(r)).size();
  EXPECT_GT(withReroll, without);
  EXPECT_GT(withReroll, 10u);  // about 5 * 30000 * 8 / 65536 = 18
}

TEST(WriteEggPidList, StopsWhenTheSinkFails) {
  FailingSink sink(1);  // the header goes through, the first block fails
  EggListRequest r;
  EXPECT_FALSE(WriteEggPidList(sink, r));
}

}  // namespace
