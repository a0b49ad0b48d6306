// Frame lists: lines, filter, frames made from the true draws, files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/readfile.h"
#include "core/filters.h"
#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"
#include "lists/framelist.h"
#include "platform/cp932.h"
#include "platform/outfile.h"

namespace fs = std::filesystem;

namespace {

// A list line built with snprintf straight from its format.
std::string ExpectedLine(uint32_t g, const uint32_t iv[6], uint32_t pid, uint32_t tsv) {
  static const std::string fmt = cp932::FromUtf8("%05d回目,%02d,%02d,%02d,%02d,%02d,%02d,%-10s,%-10s,%02d,%d,%03d%s\n");
  const std::string nature = cp932::FromUtf8(NatureText(pid, 1));
  const std::string type = cp932::FromUtf8(kHiddenPowerTypeNames[HiddenPowerTypeOf(iv)]);
  const std::string mark = cp932::FromUtf8(ShinyMarkText(pid, tsv));
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt.c_str(), static_cast<int>(g), iv[0], iv[1], iv[2], iv[4], iv[5], iv[3],
                nature.c_str(), type.c_str(), HiddenPowerPowerOf(iv), static_cast<int>((pid & 1) + 1),
                static_cast<int>(pid & 0xFF), mark.c_str());
  return buf;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size() - 1;
    out.push_back(text.substr(start, nl - start + 1));
    start = nl + 1;
  }
  return out;
}

// Column i of a list line (comma-separated).
std::string Column(const std::string& line, int i) {
  std::stringstream ss(line);
  std::string part;
  for (int k = 0; k <= i; ++k) std::getline(ss, part, ',');
  return part;
}

std::string ReadFile(const fs::path& p) { return ReadFileBytes(p); }

// Text as written on disk, CR LF back to LF.
std::string Unix(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

// The creature the game makes from rng: nature (synchronize check or draw),
// PID pairs until the nature fits, IV words after the extra draws.
struct Made {
  uint32_t pid;
  uint32_t ivs[6];
};
Made MakeCreature(cPRNG rng, FrameRule rule, int lead, int e1, int e2) {
  Made m{};
  if (rule == FrameRule::Plain) {
    m.pid = rng.DrawPID(254, 0);
  } else {
    const uint32_t nature = rng.DrawNature(static_cast<uint16_t>(rule == FrameRule::Sync ? lead : 255));
    m.pid = rng.DrawPID(static_cast<uint16_t>(nature), 0);
  }
  for (int i = 0; i < e1; ++i) rng.Skip();
  const uint32_t w1 = rng.Draw();
  for (int i = e1; i < e2; ++i) rng.Skip();
  const uint32_t w2 = rng.Draw();
  cIVs(IVCompositeFromDraws(w1, w2)).CopyOut(m.ivs);
  return m;
}

uint32_t Step(uint32_t seed, int64_t n) {
  return n >= 0 ? Advance(seed, static_cast<int>(n)) : Retreat(seed, static_cast<int>(-n));
}

TEST(FrameLineWriter, MatchesSnprintfOnRandomFrames) {
  std::mt19937 rng(20240611);
  // Runs of consecutive frames from starts that cross the widths of the frame
  // number (99999 -> 100000, ...), and isolated frames.
  const uint32_t starts[] = {0, 99990, 999990, 9999990, 99999990, 199999000, 123456, 7};
  for (uint32_t start : starts) {
    const uint32_t tsv = rng() & 0xFFFF;
    FrameLineWriter writer(tsv);
    for (uint32_t g = start; g < start + 3000; g += (rng() % 8 == 0) ? 1 + rng() % 5 : 1) {
      FrameValues v;
      v.frame = g;
      v.pid = rng();
      if (rng() % 4 == 0) v.pid = (v.pid & 0xFFFF0000u) | ((tsv ^ (v.pid >> 16) ^ (rng() % 8)) & 0xFFFF);
      for (auto& iv : v.ivs) iv = rng() % 32;
      char buf[FrameLineWriter::kMaxLine];
      const std::string fast(buf, writer.Format(buf, v));
      const std::string expected = ExpectedLine(g, v.ivs, v.pid, tsv);
      ASSERT_EQ(fast, expected) << "frame " << g;
      ASSERT_EQ(FormatFrameLinePrintf(v, tsv), expected);
    }
  }
  // A trainer value with high bits (IDs typed beyond 16 bits) gives the
  // negative shiny values ShinyMarkText prints.
  for (uint32_t tsv : {0xFFFFFFFFu, 0x80000000u, 0x00010000u}) {
    FrameLineWriter writer(tsv);
    for (int i = 0; i < 2000; ++i) {
      FrameValues v;
      v.frame = rng() % 200000000;
      v.pid = rng();
      for (auto& iv : v.ivs) iv = rng() % 32;
      char buf[FrameLineWriter::kMaxLine];
      ASSERT_EQ(std::string(buf, writer.Format(buf, v)), ExpectedLine(v.frame, v.ivs, v.pid, tsv));
    }
  }
}

TEST(FrameFilter, AgreesWithFrameListFilterTest) {
  std::mt19937 rng(77);
  const std::vector<std::string> natures = {kAnyChoice, kNatureNames[0], kNatureNames[13], kNatureNames[24], "abc"};
  const std::vector<std::string> abilities = {kAnyChoice, kAbility1, kAbility2, "特性"};
  const std::vector<std::string> types = {kAnyChoice, kHiddenPowerTypeNames[0], kHiddenPowerTypeNames[15], ""};
  for (int round = 0; round < 400; ++round) {
    strShinyFilterRecord settings;
    settings.natureText = natures[rng() % natures.size()];
    settings.abilityText = abilities[rng() % abilities.size()];
    settings.hpTypeText = types[rng() % types.size()];
    settings.genderMax = static_cast<uint8_t>(rng());
    for (auto& m : settings.ivMin) m = static_cast<uint8_t>(rng() % 3 == 0 ? rng() % 34 : 0);
    settings.hpMinPower = static_cast<int32_t>(rng() % 80) - 5;
    settings.shinyOnly = rng() % 3 == 0;
    settings.tsv = rng() % 5 == 0 ? rng() : rng() & 0xFFFF;
    const FrameFilter filter(settings);
    CurrentIVsRecord current;
    for (int i = 0; i < 500; ++i) {
      uint32_t pid = rng();
      if (rng() % 3 == 0) pid = (pid & 0xFFFF0000u) | ((settings.tsv ^ (pid >> 16) ^ (rng() % 8)) & 0xFFFF);
      uint32_t ivs[6];
      for (int k = 0; k < 6; ++k) {
        ivs[k] = rng() % 32;
        current.ivs[k] = static_cast<int32_t>(ivs[k]);
      }
      ASSERT_EQ(filter.Test(pid, ivs), FrameListFilterTest(settings, current, pid)) << round << " " << i;
    }
  }
}

// Every frame of a list against the creature the generator makes from that
// frame's seed: start positions at, before and far behind the list seed,
// across the list's internal windows, with the GBA patterns' IV positions.
TEST(StreamFrames, EveryFrameUsesTheTrueDraws) {
  struct Case {
    FrameRule rule;
    int lead;
    int32_t offset;
    int32_t count;
    int e1, e2;
    uint32_t tsv;
  };
  const Case cases[] = {
      {FrameRule::Sync, 13, 0, 7000, 0, 0, 0},       // start position 1
      {FrameRule::Sync, 0, 999, 7000, 0, 0, 12345},  // start position 1000
      {FrameRule::Sync, 24, -1, 500, 0, 0, 0},       // start position 0
      {FrameRule::Sync, 5, -6, 500, 0, 0, 0},        // start position -5
      {FrameRule::NoSync, 0, 0, 7000, 0, 0, 0},     {FrameRule::NoSync, 0, -3000, 4000, 0, 0, 0},
      {FrameRule::Plain, 0, 0, 4000, 0, 0, 0},      {FrameRule::Plain, 0, 0, 4000, 0, 1, 0},  // Normal GBA
      {FrameRule::Plain, 0, 0, 4000, 1, 1, 0},                                                // Non-Event D/P or GBA
  };
  const uint32_t seeds[] = {0x00000000u, 0x5A3C91E7u};
  for (const Case& c : cases) {
    for (uint32_t seed : seeds) {
      FrameStreamRequest rq;
      rq.seed = seed;
      rq.rule = c.rule;
      rq.syncNature = c.lead;
      rq.count = c.count;
      rq.offset = c.offset;
      rq.iv1Extra = c.e1;
      rq.iv2Extra = c.e2;
      rq.tsv = c.tsv;
      StringSink list;
      StreamFrames(rq, list, nullptr, nullptr);
      const std::vector<std::string> lines = Lines(list.text);
      ASSERT_EQ(lines.size(), static_cast<size_t>(c.count));
      // Frame g starts at S(g + o) (S(g) for the plain list).
      uint32_t s = Step(seed, c.rule == FrameRule::Plain ? 0 : c.offset);
      for (int32_t g = 0; g < c.count; ++g, s = NextSeed(s)) {
        const Made m = MakeCreature(cPRNG(s), c.rule, c.lead, c.e1, c.e2);
        ASSERT_EQ(lines[g], ExpectedLine(g, m.ivs, m.pid, c.tsv))
            << "rule " << static_cast<int>(c.rule) << " offset " << c.offset << " frame " << g;
      }
    }
  }
}

TEST(StreamFrames, PlainListIgnoresTheStartOffset) {
  FrameStreamRequest rq;
  rq.seed = 0xCAFEBABEu;
  rq.rule = FrameRule::Plain;
  rq.count = 300;
  StringSink a, b;
  StreamFrames(rq, a, nullptr, nullptr);
  rq.offset = 4;
  StreamFrames(rq, b, nullptr, nullptr);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(PlainListFileName(4), "徘徊 Normal-DP +4.txt");
}

// A failed synchronize check takes the nature from the next draw, by draw /
// 2622. The list seed is chosen so that frame 0 meets the wanted draw pair.
TEST(StreamFrames, SynchronizeCheckOnDrawsThatOccur) {
  struct Case {
    uint32_t first, firstMax;  // D(q) searched upwards from first
    uint32_t second;           // D(q + 1)
    int expected;              // nature of frame 0, lead 13
  };
  const Case cases[] = {
      {0x8000, 0xFFFF, 2621, 0},  // 0x8000 itself is never followed by 2621
      {0x8000, 0xFFFF, 2622, 1},    {0x8000, 0xFFFF, 0xFFFF, 24},
      {0x7FFF, 0x7FFF, 0, 13},  // check passes: the lead's nature
      {0x0000, 0x7FFF, 0xFFFF, 13},
  };
  for (const Case& c : cases) {
    uint32_t found = 0;
    bool have = false;
    for (uint32_t v = c.first; v <= c.firstMax && !have; ++v) {
      uint32_t out[kMaxDrawPairSeeds];
      if (SeedsFromDraws(v, 0xFFFF, c.second, 0xFFFF, 1, ScanOrder::First, out) > 0) {
        found = out[0];
        have = true;
      }
    }
    ASSERT_TRUE(have);
    ASSERT_GE(DrawOf(found), c.first);
    ASSERT_EQ(DrawOf(NextSeed(found)), c.second);
    FrameStreamRequest rq;
    rq.seed = PrevSeed(found);  // start position 1: D(1) is the check
    rq.rule = FrameRule::Sync;
    rq.syncNature = 13;
    rq.count = 1;
    StringSink list;
    StreamFrames(rq, list, nullptr, nullptr);
    const std::string line = cp932::ToUtf8(list.text);
    std::string nature = Column(line, 7);
    nature.erase(nature.find_last_not_of(' ') + 1);
    EXPECT_EQ(nature, kNatureNames[c.expected]) << line << " second draw " << c.second;
  }
}

class FrameListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/framelistXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = fs::current_path();
    fs::current_path(dir_);
    ASSERT_TRUE(EnsureOutputDir());
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  std::string Out(const std::string& name) { return Unix(ReadFile(fs::path("output") / name)); }
  // A run of the type named by typeText under the pattern, with the filter.
  FrameListRequest Request(uint32_t seed, int32_t syncIndex, FrameListRun run,
                           const char* typeText = kListTypeItems[1]) {
    FrameListRequest rq;
    rq.seed = seed;
    rq.kind = FrameListKindFromCaption(typeText);
    rq.syncIndex = syncIndex;
    rq.run = run;
    rq.method = method_;
    rq.filter = filter_;
    return rq;
  }
  fs::path dir_, old_;
  ListMethodSettingRecord method_;
  strShinyFilterRecord filter_;
};

TEST_F(FrameListFiles, AllNaturesWritesTwentyFiveListsAndSections) {
  filter_.abilityText = kAbility2;
  std::vector<std::string> memo;
  const FrameListRun run{40, 2};
  ASSERT_TRUE(WriteSyncLists(Request(0x1234ABCDu, kAllNatures, run), memo));
  EXPECT_TRUE(memo.empty());
  const std::string rule = std::string(52, '-') + "\n\n";
  std::string expectedFilter;
  for (int n = 0; n < 25; ++n) {
    const std::string name = SyncListFileName(n, 2);
    char want[128];
    std::snprintf(want, sizeof want, "シンクロ有り(%02d - %s) Normal-DP + 2.txt", n, kNatureNames[n]);
    ASSERT_EQ(name, want);
    const std::string list = Out(name);
    const std::string head = cp932::FromUtf8(std::string("シンクロ ") + kNatureNames[n] +
                                             " \n\n回数,H,A,B,C,D,S,性格,めざぱタイプ,めざぱ威力,特性値,性別値\n");
    ASSERT_EQ(list.substr(0, head.size()), head);
    // Each list starts at frame 0 from the list seed.
    FrameStreamRequest rq;
    rq.seed = 0x1234ABCDu;
    rq.rule = FrameRule::Sync;
    rq.syncNature = n;
    rq.count = 40;
    rq.offset = 2;
    StringSink body;
    StreamFrames(rq, body, nullptr, nullptr);
    ASSERT_EQ(list.substr(head.size()), body.text);
    expectedFilter += head;
    for (const std::string& line : Lines(body.text)) {
      if (Column(line, 10) == "2") expectedFilter += line;  // ability column
    }
    expectedFilter += rule;
  }
  EXPECT_EQ(Out(kFilterFileName), expectedFilter);
  // Lines end in CR LF on disk.
  const std::string raw = ReadFile(fs::path("output") / kFilterFileName);
  EXPECT_NE(raw.find("\r\n"), std::string::npos);
  EXPECT_EQ(raw.find("\n\n"), std::string::npos);
}

TEST_F(FrameListFiles, NoNatureSelectedLeavesTheFilterFileEmpty) {
  std::vector<std::string> memo;
  ASSERT_TRUE(WriteSyncLists(Request(1, -1, FrameListRun{10, 0}), memo));
  EXPECT_EQ(Out(kFilterFileName), "");
  EXPECT_EQ(std::distance(fs::directory_iterator("output"), fs::directory_iterator()), 1);
}

TEST_F(FrameListFiles, CountZeroOrBelowWritesHeadersOnly) {
  const std::string header = FrameListHeader();
  for (int32_t count : {0, -5}) {
    std::vector<std::string> memo;
    ASSERT_TRUE(WriteNoSyncList(Request(7, 13, FrameListRun{count, 0}), memo));
    EXPECT_EQ(Out("シンクロ無し Normal-DP +0.txt"), header);
    EXPECT_EQ(Out(kFilterFileName), header);
    ASSERT_TRUE(WritePlainList(Request(7, 13, FrameListRun{count, 0}), true, memo));
    EXPECT_EQ(Out(kUncorrectedFileName), header);
  }
}

TEST_F(FrameListFiles, ModeByTypeTextAndPattern) {
  std::vector<std::string> memo;
  FrameListOutcome o = WriteFrameLists(Request(5, 13, FrameListRun{10, 0}, "シンクロ"), memo);
  EXPECT_FALSE(o.known);
  EXPECT_TRUE(fs::is_empty("output"));
  EXPECT_TRUE(memo.empty());

  o = WriteFrameLists(Request(5, 13, FrameListRun{10, 4}, "徘徊"), memo);
  EXPECT_TRUE(o.known && o.written);
  EXPECT_TRUE(fs::exists(fs::path("output") / "徘徊 Normal-DP +4.txt"));

  // A GBA pattern takes the plain list whatever the type says.
  ListMethodChange(kListMethodItems[2], method_);
  o = WriteFrameLists(Request(5, 13, FrameListRun{10, 7}, "シンクロ有り"), memo);
  EXPECT_TRUE(o.known && o.written);
  ASSERT_EQ(memo, std::vector<std::string>{kGbaListMessage});
  EXPECT_TRUE(fs::exists(fs::path("output") / "徘徊 Normal-DP +7.txt"));
  EXPECT_FALSE(fs::exists(fs::path("output") / SyncListFileName(13, 7)));
}

// A file that cannot be created (a folder holds its name) or whose writing
// fails midway (a full device) is reported once, each in its own words, and
// the run says so.
TEST_F(FrameListFiles, FailuresAreReported) {
  using Writer = std::function<bool(std::vector<std::string>&)>;
  struct Case {
    std::string blocked;
    Writer write;
  };
  const FrameListRun run{5000, 0};
  const std::vector<Case> cases = {
      {kFilterFileName, [&](auto& m) { return WriteSyncLists(Request(9, 13, run), m); }},
      {SyncListFileName(13, 0), [&](auto& m) { return WriteSyncLists(Request(9, 13, run), m); }},
      {SyncListFileName(20, 0), [&](auto& m) { return WriteSyncLists(Request(9, kAllNatures, run), m); }},
      {kFilterFileName, [&](auto& m) { return WriteNoSyncList(Request(9, 13, run), m); }},
      {NoSyncListFileName(0), [&](auto& m) { return WriteNoSyncList(Request(9, 13, run), m); }},
      {kFilterFileName, [&](auto& m) { return WritePlainList(Request(9, 13, run), false, m); }},
      {PlainListFileName(0), [&](auto& m) { return WritePlainList(Request(9, 13, run), false, m); }},
      {kUncorrectedFileName, [&](auto& m) { return WritePlainList(Request(9, 13, run), true, m); }},
  };
  const bool haveFull = fs::exists("/dev/full");
  for (const Case& c : cases) {
    for (int way = 0; way < (haveFull ? 2 : 1); ++way) {
      const fs::path blocked = fs::path("output") / c.blocked;
      if (way == 0) {
        fs::create_directory(blocked);
      } else {
        fs::create_symlink("/dev/full", blocked);
      }
      std::vector<std::string> memo;
      EXPECT_FALSE(c.write(memo)) << c.blocked << " way " << way;
      // A full device is no file that cannot be created: the message names
      // the file that could not be written to its end.
      const std::string expected = way == 0 ? kCannotCreateMessage : IncompleteWriteMessage(OutputPath(c.blocked));
      EXPECT_EQ(memo, std::vector<std::string>{expected}) << c.blocked << " way " << way;
      fs::remove_all("output");
      ASSERT_TRUE(EnsureOutputDir());
    }
  }
}

TEST(FrameListNames, OffsetAndTraceTexts) {
  EXPECT_EQ(SyncListFileName(1, -1), "シンクロ有り(01 - さみしがり) Normal-DP + -1.txt");
  EXPECT_EQ(NoSyncListFileName(999), "シンクロ無し Normal-DP +999.txt");
  EXPECT_EQ(StartOffsetFrom(1), 0);
  EXPECT_EQ(StartOffsetFrom(0), -1);
  EXPECT_EQ(StartOffsetFrom(0x100000005LL), 4);  // low 32 bits
  EXPECT_EQ(FrameListTraceLine(NextSeed(0x0000ABCDu)), "0000ABCD");
}

}  // namespace
