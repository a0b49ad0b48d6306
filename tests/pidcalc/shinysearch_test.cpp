// The shiny PID search and the Restricted search.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/readfile.h"
#include "core/filters.h"
#include "core/methods.h"
#include "core/prng.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/cp932.h"
#include "platform/outfile.h"

namespace {

// The settings the searches of this file run with, as the search form fills
// them.
strShinyFilterRecord searchFilter;

constexpr std::array<bool, 8> kAllOn{true, true, true, true, true, true, true, true};

// Every method is on and every IV minimum is the same text, so with the default arguments neither
// the nature nor the IVs reject anything. Fields not set here keep the defaults of the struct.
ShinySearchSettings Open(const std::string& nature = "指定無し", const std::string& ivMin = "0") {
  ShinySearchSettings s;
  s.natureText = nature;
  s.ivMinText.fill(ivMin);
  s.methodEnabled = kAllOn;
  return s;
}

// Gives the rows of the single PID with high half h and low half l. It reads the shared
// searchFilter, so a test must call FillShinySearchFilter first, and again after each change of
// its settings.
std::string Rows(uint32_t h, uint32_t l, SeedScan scan) {
  StringSink out;
  ShinyCandidateRows(searchFilter, h, l, out, scan);
  return out.text;
}

// The row the file should hold for a creature, worked out from its values.
std::string ExpectedRow(uint32_t pid, uint32_t composite, const char* pattern, const std::string& tail) {
  // The values come from the core helpers and not from the search, so a wrong column or a swapped
  // stat in a row shows up as a missing match. tail must bring its own leading comma.
  const cIVs v(composite);
  char buf[256];
  std::snprintf(buf, sizeof buf, "%010u,%s,%03u,%s,%03u,%03u,%03u,%03u,%03u,%03u,%s,%d,%s%s\n", pid,
                NatureText(pid, 0).c_str(), pid & 0xFF, AbilityText(pid).c_str(), v.HP(), v.Atk(), v.Def(), v.SpA(),
                v.SpD(), v.Spe(), v.HiddenPowerTypeName(), v.HiddenPowerPower(), pattern, tail.c_str());
  return cp932::FromUtf8(buf);
}

// Keeps the bytes as they are on disk, carriage returns included, which the comparisons with Crlf
// depend on.
std::string Slurp(const std::string& path) { return ReadFileBytes(path); }

// The search loops end rows with a bare '\n' while the files hold "\r\n". The text passed in must
// not hold '\r' yet, or it would be doubled.
std::string Crlf(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

// Runs each test in a fresh working folder with an output folder.
class SearchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // The process id keeps test processes that run at the same time apart. A folder left over
    // under the same id is removed first.
    dir_ = std::filesystem::temp_directory_path() / ("pidcalc_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The working folder has to change before EnsureOutputDir, since the tests open "output/..."
    // as a relative path. It belongs to the whole process, so these tests cannot share one process
    // in parallel.
    std::filesystem::current_path(dir_);
    EnsureOutputDir();
  }
  void TearDown() override {
    // Step out of the folder before deleting it, so that the process is not left in a working
    // folder that no longer exists.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path old_, dir_;
};

}  // namespace

TEST(ShinySearch, FastEqualsLiteralOnRandomPIDsAndSettings) {
  std::mt19937 rng(31);
  const char* types[] = {"指定無し", "指定無し", "くさ", "ドラ", "あく"};
  const char* abilities[] = {"指定無し", "特性１", "特性２", "特性"};
  for (int t = 0; t < 60; ++t) {
    // "よう" is only the start of a nature name, as "特性" and "ドラ" are for the other lists. Both
    // scans must treat such partial texts alike.
    ShinySearchSettings s = Open(t % 3 == 0 ? kNatureNames[rng() % 25] : t % 10 == 1 ? "よう" : "指定無し");
    s.abilityText = abilities[rng() % 4];
    s.genderText = std::to_string(rng() % 64);
    // No IV exceeds 31, so a minimum of 32 in round 7 must stop every row in both scans.
    for (auto& m : s.ivMinText) m = std::to_string(t == 7 ? 32 : rng() % 12);
    s.hpTypeText = types[rng() % 5];
    s.hpPowerText = std::to_string(30 + rng() % 30);
    for (auto& m : s.methodEnabled) m = rng() % 4 != 0;
    FillShinySearchFilter(searchFilter, s, false);
    for (int p = 0; p < 6; ++p) {
      uint32_t pid = rng();
      // A random PID may have no state that yields it, and then both scans return nothing. PIDs
      // made by GenerateForward have at least one, which gives the comparison rows to work on.
      if (p % 2) pid = GenerateForward(rng(), static_cast<GenMethod>(rng() % 8)).pid;
      // Subtracting the remainder gives nature 0, and adding 13 gives nature 13: 1000007 becomes
      // 1000000 or 1000013.
      if (p == 2) pid = pid - pid % 25 + (rng() % 2 ? 13 : 0);  // some of the chosen natures
      EXPECT_EQ(Rows(pid >> 16, pid & 0xFFFF, SeedScan::Fast), Rows(pid >> 16, pid & 0xFFFF, SeedScan::Literal)) << pid;
    }
  }
}

TEST(ShinySearch, SampledRangesEqualTheLiteralSearch) {
  // The form's trainer with nature "指定無し" and lower IV minimums, so that
  // every pattern writes rows; ranges at the start, around a progress step
  // and at the end.
  ShinySearchSettings s = Open("指定無し", "8");
  FillShinySearchFilter(searchFilter, s, false);
  // The loop takes only the XOR of the two IDs, not the IDs themselves.
  const uint32_t tsv = 34132 ^ 20589;
  const uint32_t ranges[][2] = {{1, 24}, {1305, 1318}, {65520, 65535}};
  for (const auto& r : ranges) {
    StringSink fast, literal;
    std::vector<int> fastSteps, literalSteps;
    // The comma expression records the step and then returns true, with which the search runs on
    // to the end of its range. This call leaves the scan at its default; the next one asks for
    // Literal.
    ShinySearchLoop(
        searchFilter, tsv, fast, [&](int p) { return fastSteps.push_back(p), true; }, r[0], r[1]);
    ShinySearchLoop(
        searchFilter, tsv, literal, [&](int p) { return literalSteps.push_back(p), true; }, r[0], r[1],
        SeedScan::Literal);
    // Without this check two empty texts would count as equal.
    EXPECT_FALSE(fast.text.empty());
    EXPECT_TRUE(fast.text == literal.text) << r[0];
    EXPECT_EQ(fastSteps, literalSteps);
  }
}

TEST(ShinySearch, CreatureOfEveryLayoutGetsItsRow) {
  std::mt19937 rng(32);
  FillShinySearchFilter(searchFilter, Open(), false);
  for (int m = 0; m < kGenMethodCount; ++m) {
    const GenMethodInfo& info = MethodInfo(m);
    for (int l = 0; l < info.layoutCount; ++l) {
      // The two fixed origins lie on either side of the limit at 0xF000, so both endings of a
      // reversed row are tested for each layout.
      for (uint32_t origin : {static_cast<uint32_t>(rng()), 0xEFFFu, 0xF000u}) {
        const Generated g = GenerateForward(origin, info.reversed, info.layouts[l]);
        std::string pattern = std::string(" ") + info.caption;
        // The row text of this method is not taken from its caption, and it is also the one method
        // whose row carries the origin.
        if (m == static_cast<int>(GenMethod::NormalDPorGBA)) pattern = " Normal GBA/DP";
        std::string tail;
        if (m == static_cast<int>(GenMethod::NormalDPorGBA)) tail = "," + std::to_string(origin);
        if (info.reversed) tail = origin < 0xF000 ? ",Restricted" : ",UnRestricted";
        const std::string rows = Rows(g.pid >> 16, g.pid & 0xFFFF, SeedScan::Fast);
        // Looks for the row anywhere in the text, because the same PID can come from other states
        // too and then has further rows.
        EXPECT_NE(rows.find(ExpectedRow(g.pid, g.ivComposite, pattern.c_str(), tail)), std::string::npos)
            << info.caption << " " << l << " " << origin;
      }
    }
  }
}

// A text that matches no name must block every row instead of being ignored as if no filter were
// set. "ようき " with its trailing blank shows that the name is not trimmed either.
TEST(ShinySearch, FiltersThatNameNothingLetNothingThrough) {
  const uint32_t tsv = 0;
  const char* natures[] = {"よう", "ようき "};
  for (const char* n : natures) {
    FillShinySearchFilter(searchFilter, Open(n), false);
    StringSink out;
    ShinySearchLoop(searchFilter, tsv, out, nullptr, 100, 140);
    EXPECT_TRUE(out.text.empty()) << n;
  }
  ShinySearchSettings partialType = Open();
  partialType.hpTypeText = "ドラ";  // part of "ドラゴン"
  FillShinySearchFilter(searchFilter, partialType, false);
  StringSink none;
  ShinySearchLoop(searchFilter, tsv, none, nullptr, 100, 140);
  EXPECT_TRUE(none.text.empty());
  // The full name over the same range must give rows. This shows that the empty result above came
  // from the partial name and not from the range.
  partialType.hpTypeText = "ドラゴン";
  FillShinySearchFilter(searchFilter, partialType, false);
  StringSink some;
  ShinySearchLoop(searchFilter, tsv, some, nullptr, 100, 140);
  EXPECT_NE(some.text.find(cp932::FromUtf8(",ドラゴン,")), std::string::npos);
  // IDs 0: every PID tried has low half = high half ^ j.
  std::istringstream rows(some.text);
  for (std::string row; std::getline(rows, row);) {
    // The first ten characters of a row are the PID with leading zeros. High half 100 with j = 5
    // gives low half 97, so the row starts with 0006553697 and the XOR is 5 again.
    const uint32_t pid = static_cast<uint32_t>(std::stoul(row.substr(0, 10)));
    EXPECT_LT((pid >> 16) ^ (pid & 0xFFFF), 8u) << row;
  }
}

TEST(RestrictedSearch, OnlyEventRowsFromOriginsBelowF000) {
  // An event creature from a low origin; the search looks at its nature only.
  const Generated g = GenerateForward(0x0ABCu, GenMethod::UncommonGBAEvent);
  // Filtering by the creature's own nature lets its row through while most other PIDs drop out.
  ShinySearchSettings s = Open(kNatureNames[g.pid % 25]);
  FillShinySearchFilter(searchFilter, s, true);
  StringSink out;
  std::vector<int> steps;
  RestrictedSearchLoop(searchFilter, out, [&](int p) { return steps.push_back(p), true; });
  EXPECT_NE(out.text.find(ExpectedRow(g.pid, g.ivComposite, " Uncommon GBA Event", ",Restricted")), std::string::npos);
  std::istringstream rows(out.text);
  int count = 0;
  for (std::string row; std::getline(rows, row); ++count) {
    // The comma directly before "Restricted" matters: it keeps ",UnRestricted" from matching. The
    // text before it fits all three event names.
    EXPECT_NE(row.find(" GBA Event,Restricted"), std::string::npos) << row;
  }
  EXPECT_GT(count, 0);
  // ASSERT, because front() and back() on an empty vector are undefined. 47 steps of 2 percent end
  // at 94, not at 100.
  ASSERT_EQ(steps.size(), 47u);
  EXPECT_EQ(steps.front(), 2);
  EXPECT_EQ(steps.back(), 94);
}

TEST_F(SearchFiles, ShinySearchFlushesEveryStepAndWritesTheWholeFile) {
  FillShinySearchFilter(searchFilter, ShinySearchSettings{}, false);  // the form's defaults
  const std::string header = cp932::FromUtf8(kShinyCsvHeader) + "\n";
  // What the file must hold at each progress step.
  StringSink ref;
  std::vector<size_t> atStep;
  // Runs the full search in memory first and notes the length of the text at each step; the file
  // is checked against these lengths while it is being written.
  ShinySearchLoop(searchFilter, 34132 ^ 20589, ref, [&](int) { return atStep.push_back(ref.text.size()), true; });

  std::vector<std::string> memo;
  std::vector<std::string> asked;
  size_t step = 0;
  const SearchOutcome r = RunShinySearch(
      searchFilter, 34132, 20589, [&](const std::string& q) { return asked.push_back(q), true; },
      [&](const std::string& line) {
        memo.push_back(line);
        // rfind with position 0 tests whether the line starts with "約". The line for 0 percent is
        // left out because no step belongs to it.
        if (line.rfind("約", 0) == 0 && line != "約0%完了") {
          // The line comes before its flush: the disk holds, in whole lines,
          // every row up to the previous step.
          const size_t upTo = step == 0 ? 0 : atStep[step - 1];
          EXPECT_TRUE(Slurp("output/out.csv") == Crlf(header + ref.text.substr(0, upTo))) << "step " << step;
          ++step;
        }
      });
  EXPECT_EQ(r, SearchOutcome::Done);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "ID:34132 裏ID:20589で処理を開始します。\nかなりの時間がかかりますが処理を開始しますか？");
  // Three lines come before the first step. High halves run up to 65535, which holds 49 multiples
  // of 1311, so the last step reads 98 percent.
  ASSERT_EQ(memo.size(), 3u + 49u);
  EXPECT_EQ(memo[2], "約0%完了");
  EXPECT_EQ(memo[3], "約2%完了");
  EXPECT_EQ(memo.back(), "約98%完了");
  EXPECT_EQ(step, atStep.size());
  // Rows found after the last step have no progress line of their own; this comparison proves that
  // they reach the disk too.
  EXPECT_TRUE(Slurp("output/out.csv") == Crlf(header + ref.text));
}

TEST_F(SearchFiles, CancelAndFailuresLeaveWhatTheUserExpects) {
  FillShinySearchFilter(searchFilter, ShinySearchSettings{}, false);
  auto no = [](const std::string&) { return false; };
  auto yes = [](const std::string&) { return true; };
  std::vector<std::string> memo;
  auto record = [&](const std::string& l) { memo.push_back(l); };
  // Cancel: the shiny file keeps its header, the Restricted file is empty.
  EXPECT_EQ(RunShinySearch(searchFilter, 1, 2, no, record), SearchOutcome::Cancelled);
  EXPECT_EQ(Slurp("output/out.csv"), Crlf(cp932::FromUtf8(kShinyCsvHeader) + "\n"));
  EXPECT_EQ(RunRestrictedSearch(searchFilter, no, record), SearchOutcome::Cancelled);
  EXPECT_TRUE(std::filesystem::exists("output/Restricted.csv"));
  EXPECT_EQ(Slurp("output/Restricted.csv"), "");
  EXPECT_TRUE(memo.empty());
  // A file that takes no writes ends the run at the first progress step.
  if (std::filesystem::exists("/dev/full")) {
    // create_symlink fails if the name exists, so the file of the cancelled run has to go first.
    // /dev/full can be opened but refuses the data, so the error appears only when rows are
    // flushed: three opening lines and one step line make 4.
    std::filesystem::remove("output/out.csv");
    std::filesystem::create_symlink("/dev/full", "output/out.csv");
    EXPECT_EQ(RunShinySearch(searchFilter, 1, 2, yes, record), SearchOutcome::WriteFailed);
    EXPECT_EQ(memo.size(), 4u);
  }
  // No output folder: nothing is asked.
  std::filesystem::remove_all("output");
  int asked = 0;
  EXPECT_EQ(RunShinySearch(
                searchFilter, 1, 2, [&](const std::string&) { return ++asked, true; }, record),
            SearchOutcome::CannotCreate);
  EXPECT_EQ(RunRestrictedSearch(
                searchFilter, [&](const std::string&) { return ++asked, true; }, record),
            SearchOutcome::CannotCreate);
  EXPECT_EQ(asked, 0);
}

TEST_F(SearchFiles, RestrictedSearchWritesHeaderAfterTheQuestion) {
  // A nature and high minimums keep the number of rows small; the count of progress lines does not
  // depend on the filter.
  FillShinySearchFilter(searchFilter, Open("ようき", "20"), true);
  std::vector<std::string> memo;
  EXPECT_EQ(
      RunRestrictedSearch(
          searchFilter, [](const std::string&) { return true; }, [&](const std::string& l) { memo.push_back(l); }),
      SearchOutcome::Done);
  StringSink ref;
  // Uses the same filled filter as the file run above, so the two outputs can be compared byte for
  // byte.
  RestrictedSearchLoop(searchFilter, ref, nullptr);
  EXPECT_TRUE(Slurp("output/Restricted.csv") == Crlf(cp932::FromUtf8(kShinyCsvHeader) + "\n" + ref.text));
  ASSERT_EQ(memo.size(), 3u + 47u);
  EXPECT_EQ(memo[3], "Restrict PID検索中... 約2%完了");
  EXPECT_EQ(memo.back(), "Restrict PID検索中... 約94%完了");
}

TEST_F(SearchFiles, AStoppedSearchEndsAfterWholeRowsAndSaysSo) {
  strShinyFilterRecord filter;
  FillShinySearchFilter(filter, ShinySearchSettings{}, false);
  OutputFile f;
  // Begin opens the file and asks; f then carries the open file over to ContinueShinySearch.
  // ASSERT stops here on failure, since going on needs that file.
  ASSERT_EQ(BeginShinySearch(34132, 20589, f, [](const std::string&) { return true; }), SearchOutcome::Done);
  RunProgress p;
  std::vector<std::string> memo;
  // Stops at the first step's line: the rows of the first 1310 high halves.
  const SearchOutcome r = ContinueShinySearch(
      filter, 34132, 20589, f, [&](const std::string& line) { memo.push_back(line), p.stop = memo.size() == 4; }, &p);
  EXPECT_EQ(r, SearchOutcome::Stopped);
  StringSink ref;
  // The upper bound is included, so the high half 1311, at which the step falls, is expected with
  // its rows.
  ShinySearchLoop(filter, 34132 ^ 20589, ref, nullptr, 1, 1311);
  const std::string header = cp932::FromUtf8(kShinyCsvHeader) + "\n";
  // f is still in scope here, so the rows must have reached the disk without waiting for its
  // destructor.
  EXPECT_TRUE(Slurp("output/out.csv") == Crlf(header + ref.text));
  // The extra 1 is the header line, which counts as a written line.
  EXPECT_EQ(p.lines.load(), static_cast<uint64_t>(std::count(ref.text.begin(), ref.text.end(), '\n')) + 1);
  EXPECT_EQ(p.done.load(), 1311u);
}
