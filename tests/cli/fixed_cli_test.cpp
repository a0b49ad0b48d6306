/*
 * Tests the subcommands for fixed encounters: static-templates, static-list, static-search and
 * static-manaphy. Most tests build the request an option list should mean, collect the engine's
 * rows for it and compare the formatted table with the printed one. Others use only the program's
 * output: searched rows are fed back into static-list, and a search is repeated with
 * --all-initial-seeds to compare the two tables. Cells splits the printed lines so that those
 * tests can look columns up by header.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cli_run.h"
#include "core/values.h"
#include "fixed/fixed.h"
#include "platform/convert.h"

namespace {

// Takes the row type as a parameter because the template table and the encounter tables have
// different rows. The header is always present, so an empty row list still gives one line.
template <class R>
std::vector<std::string> TableLines(const std::vector<TableColumn<R>>& cols, const std::vector<R>& rows) {
  std::vector<std::string> v{TsvHeader(cols)};
  for (const R& r : rows) v.push_back(TsvLine(cols, r));
  return v;
}

// Passes run a sink that appends the batches in the order they arrive. The outcome run returns is
// dropped; callers judge the rows alone.
template <class Run>
std::vector<StaticRow> Collect(Run run) {
  std::vector<StaticRow> rows;
  run([&rows](std::vector<StaticRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  return rows;
}

TEST(CliStatic, TemplatesListEveryTemplateOfTheVersion) {
  for (const char* v : {"D", "P", "Pt"}) {
    const CliResult res = RunCli({"static-templates", "--version", v});
    ASSERT_EQ(res.status, 0) << res.err;
    const int version = std::string(v) == "D" ? 0 : std::string(v) == "P" ? 1 : 2;
    EXPECT_EQ(Lines(res.out), TableLines(StaticTemplateColumns(), StaticTemplatesOf(version)));
  }
  // 37 templates and the header. The loop above compares the program with the engine, so it would
  // not notice a template missing from both; this fixed count does.
  EXPECT_EQ(Lines(RunCli({"static-templates", "--version", "Pt"}).out).size(), 38u);
}

TEST(CliStatic, ListPrintsTheEngineRows) {
  const CliResult res = RunCli({"static-list",
                                "--version",
                                "Pt",
                                "--template",
                                "ギラティナ/やぶれたせかい",
                                "--lead",
                                "sync",
                                "--sync-nature",
                                "ようき",
                                "--seed",
                                "0xCAFE0123",
                                "--first",
                                "3",
                                "--count",
                                "60",
                                "--nature",
                                "ようき,いじっぱり",
                                "--tid",
                                "100",
                                "--sid",
                                "200"});
  ASSERT_EQ(res.status, 0) << res.err;
  StaticListRequest r;
  r.tpl = FindStaticTemplate(2, "ギラティナ/やぶれたせかい");
  r.lead = StaticLead::Synchronize;
  // Natures are numbered from 0 in game order, which makes ようき 13 and いじっぱり 3. The filter holds a
  // bit mask instead of a number, so the two wanted natures become bits 13 and 3, or 0x2008.
  r.syncNature = 13;
  r.seed = 0xCAFE0123;
  r.firstFrame = 3;
  r.frameCount = 60;
  r.filter.natures = 1u << 13 | 1u << 3;
  r.filter.tid = 100;
  r.filter.sid = 200;
  const std::vector<StaticRow> rows = Collect([&r](const StaticRowsSink& s) { return ListStatic(r, s); });
  // Two empty tables would also be equal, so the request has to yield a fair number of rows for
  // the comparison to mean something.
  EXPECT_GT(rows.size(), 10u);
  EXPECT_EQ(Lines(res.out), TableLines(StaticListColumns(), rows));
}

TEST(CliStatic, SearchPrintsTheEngineRows) {
  const CliResult res =
      RunCli({"static-search", "--version", "D", "--template", "Heatran", "--lead", "all", "--iv-set",
              "31,*,31,30/31,31,31", "--iv-min", "0,0,0,0,0,0", "--iv-max", "31,1,31,31,31,31", "--dates", "2"});
  ASSERT_EQ(res.status, 0) << res.err;
  StaticSearchRequest r;
  // The command line was given the English name, so this also checks that both names lead to the
  // same template.
  r.tpl = FindStaticTemplate(0, "ヒードラン");
  r.leads = {true, true, true, true};
  // One mask per stat, bit n allowing IV n, in storage order H, A, B, S, C, D, while the options
  // use H, A, B, C, D, S. The fourth entry, 30/31 for C, therefore lands in the fifth slot as 3u
  // << 30. For A, "*" leaves the range 0 to 1 from --iv-min and --iv-max, which gives bits 0 and
  // 1, or 3u.
  r.filter.ivAllowed = {1u << 31, 3u, 1u << 31, 1u << 31, 3u << 30, 1u << 31};
  r.dateSeeds = 2;
  const std::vector<StaticRow> rows = Collect([&r](const StaticRowsSink& s) { return SearchStatic(r, s); });
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(StaticSearchColumns(), rows));
}

TEST(CliStatic, ManaphyPrintsThePidAfterHatching) {
  const CliResult res = RunCli({"static-manaphy", "--pid", "0x12341234", "--tid", "0", "--sid", "0"});
  ASSERT_EQ(res.status, 0) << res.err;
  // Both halves of the entered PID are 0x1234 and cancel out, so with TID and SID 0 it would be
  // shiny. It is replaced by one step of this generator, and the unsigned arithmetic wraps at 32
  // bits as the step requires.
  const uint32_t pid = 0x12341234u * 0x6C078965u + 1u;
  const std::vector<std::string> lines = Lines(res.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "0x12341234\t" + std::string(HexSeed(pid)) + "\t" + kNatureNames[pid % 25] + "\t1");
}

TEST(CliStatic, RefusesBadInputBeforePrintingAnything) {
  // Values just past a limit sit beside missing and contradictory options: 0x100000000 needs 33
  // bits, 40 exceeds the highest IV of 31, and 70000 does not fit a 16-bit TID. Keep at least
  // three strings in a case, since the failure messages read args[2].
  const std::vector<std::vector<std::string>> bad = {
      {"static-templates", "--version", "Ruby"},
      {"static-list", "--version", "Pt", "--seed", "1"},                                         // no template
      {"static-list", "--version", "Pt", "--template", "ギラティナ", "--seed", "1"},             // two of them
      {"static-list", "--version", "Pt", "--template", "Dialga", "--seed", "0x100000000"},       // seed too large
      {"static-list", "--version", "Pt", "--template", "Dialga", "--seed", "zz"},                // no number
      {"static-list", "--version", "Pt", "--template", "Dialga", "--lead", "charm-m"},           // genderless
      {"static-list", "--version", "Pt", "--template", "Piplup", "--lead", "sync"},              // Method 1
      {"static-list", "--version", "Pt", "--template", "Dialga", "--count", "10000001"},         // too many frames
      {"static-list", "--version", "Pt", "--template", "Dialga", "--seed", "1", "--seed", "2"},  // repeated
      {"static-search", "--version", "Pt", "--template", "Manaphy", "--nature", "ようき"},       // PID from the clock
      {"static-search", "--version", "Pt", "--template", "Dialga", "--iv-set", "31,31,31"},      // not six
      {"static-search", "--version", "Pt", "--template", "Dialga", "--iv-set", "31,31,31,31,31,40"},
      {"static-search", "--version", "Pt", "--template", "Dialga", "--dates", "0"},
      {"static-search", "--version", "Pt", "--template", "Dialga", "--walk", "3"},  // no such option
      {"static-manaphy", "--tid", "1"},                                             // no PID
      {"static-manaphy", "--pid", "1", "--tid", "70000"},
  };
  for (const auto& args : bad) {
    const CliResult res = RunCli(args);
    EXPECT_EQ(res.status, 2) << args[0] << " " << args[2] << " " << res.err;
    EXPECT_TRUE(res.out.empty()) << args[0] << " " << args[2];
    EXPECT_NE(res.err, "") << args[0];
  }
}

}  // namespace

namespace {

// Keeps empty cells, including a last one, so that positions match the header: "a\t\tb" gives "a",
// "" and "b". An empty line gives one empty cell.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> c;
  size_t b = 0;
  for (size_t e; (e = line.find('\t', b)) != std::string::npos; b = e + 1) c.push_back(line.substr(b, e - b));
  c.push_back(line.substr(b));
  return c;
}

// A searched row goes back into the list: its date seed and frames give the
// same creature.
TEST(CliStatic, SearchedRowsComeBackFromTheList) {
  const CliResult found =
      RunCli({"static-search", "--version", "Pt", "--template", "ギラティナ/やぶれたせかい", "--lead", "none,sync",
              "--iv-min", "31,31,31,0,31,31", "--iv-max", "31,31,31,31,31,31", "--max", "5"});
  ASSERT_EQ(found.status, 0) << found.err;
  const std::vector<std::string> lines = Lines(found.out);
  ASSERT_GE(lines.size(), 2u);
  const std::vector<std::string> head = Cells(lines[0]);
  int replayed = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> row = Cells(lines[i]);
    // Looks a cell up by header text, so the test survives reordered columns. The name must be in
    // the header, because a miss gives an index one past the last cell.
    auto at = [&](const char* name) { return row[std::find(head.begin(), head.end(), name) - head.begin()]; };
    // Without a frame there is nothing to hand to --first, so such a row cannot be replayed.
    if (at("回前").empty()) continue;
    std::vector<std::string> args = {
        "static-list", "--version", "Pt",      "--template", "ギラティナ/やぶれたせかい", "--seed", at("初期シード"),
        "--first",     at("回前"),  "--count", "1"};
    const std::string lead = at("先頭");
    // The search was limited to none and sync, so a lead other than 特に無し is Synchronize with its
    // nature in brackets.
    if (lead != "特に無し") {
      // "シンクロ（性格）"
      const std::string open = "（", close = "）";
      // Offsets are in bytes, and each full-width bracket takes three in UTF-8. For "シンクロ（ようき）",
      // 27 bytes long, b is 12 + 3 = 15 and the length is 27 - 3 - 15 = 9, which is ようき.
      const size_t b = lead.find(open) + open.size();
      args.insert(args.end(), {"--lead", "sync", "--sync-nature", lead.substr(b, lead.size() - close.size() - b)});
    }
    const CliResult listed = RunCli(args);
    ASSERT_EQ(listed.status, 0) << listed.err;
    // --count 1 leaves a single row after the header. If the filterless list printed none, at()
    // throws and the test fails instead of reading past the end.
    const std::vector<std::string> again = Cells(Lines(listed.out).at(1));
    const std::vector<std::string> listHead = Cells(Lines(listed.out).at(0));
    auto listAt = [&](const char* name) {
      return again[std::find(listHead.begin(), listHead.end(), name) - listHead.begin()];
    };
    // The seed is compared along with the PID and IVs, so the replay must reach the same generator
    // state and not merely a creature that looks alike.
    for (const char* col : {"性格値", "H", "A", "B", "C", "D", "S", "シード"}) EXPECT_EQ(listAt(col), at(col)) << col;
    ++replayed;
  }
  // Rows may be skipped above, so without this the test could pass having replayed nothing.
  EXPECT_GT(replayed, 0);
}

// The search: Platinum Giratina with Synchronize いじっぱり, capped at
// 1,000 encounters. They are led by the H31/A31 spreads (none of which the
// first 1,000 rows showed while the IVs went up from the lowest), standard
// error names what was left; --all-initial-seeds lists each encounter once
// per date-shaped seed behind it, the nearest first, without the count.
TEST(CliStatic, CappedSearchKeepsTheBestSpreadsAndListsEveryInitialSeedOnAsk) {
  const std::vector<std::string> args = {"static-search",
                                         "--version",
                                         "Pt",
                                         "--template",
                                         "ギラティナ/やぶれたせかい",
                                         "--lead",
                                         "sync",
                                         "--sync-nature",
                                         "いじっぱり",
                                         "--nature",
                                         "いじっぱり",
                                         "--iv-min",
                                         "30,30,20,0,20,20",
                                         "--iv-max",
                                         "31,31,31,31,31,31"};
  // A copy, because the second half of the test starts again from args with a different cap.
  std::vector<std::string> capped = args;
  capped.insert(capped.end(), {"--max", "1000"});
  const CliResult res = RunCli(capped);
  ASSERT_EQ(res.status, 0) << res.err;
  const std::vector<std::string> lines = Lines(res.out);
  ASSERT_EQ(lines.size(), 1001u);
  const std::vector<std::string> head = Cells(lines[0]);
  // Returns the position and not the cell, as the header is fixed while the row changes with each
  // pass.
  auto col = [&head](const char* name) {
    return static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  };
  std::set<std::string> seeds;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> row = Cells(lines[i]);
    EXPECT_EQ(row[col("H")], "31") << i;
    EXPECT_EQ(row[col("A")], "31") << i;
    EXPECT_EQ(row[col(kOtherDatesHeader)], "9") << i;  // of the ten looked for by default
    seeds.insert(row[col("シード")]);
  }
  EXPECT_EQ(seeds.size(), 1000u);  // one row per encounter
  // rfind with position 0 matches only at the start, so the message has to open with this text.
  EXPECT_EQ(res.err.rfind("最大件数に達しました: 個体値 H31 A31 ", 0), 0u) << res.err;
  // The number of combinations left out stands before this fragment and is not pinned. The advice
  // fits the request, whose lower bound for H was 30.
  EXPECT_NE(res.err.find("通りの組み合わせは調べていません (Hの下限を31に上げる"), std::string::npos) << res.err;

  // Every date-shaped seed: three looked for, each encounter three times.
  std::vector<std::string> every = args;
  every.insert(every.end(), {"--max", "20", "--dates", "3"});
  const CliResult one = RunCli(every);
  // Extends the same argument list, so the two runs differ in this option alone.
  every.insert(every.end(), {"--all-initial-seeds", "yes"});
  const CliResult all = RunCli(every);
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> rows = Lines(one.out), expanded = Lines(all.out);
  ASSERT_EQ(rows.size(), 21u);
  // The cap of 20 counts encounters, not lines: 20 times 3 seeds, and the header.
  ASSERT_EQ(expanded.size(), 61u);
  std::vector<std::string> formerHead = Cells(rows[0]);
  // The expanded table lacks this column. Its position is kept so that it can be cut from the
  // header here and from each row below.
  const size_t count =
      static_cast<size_t>(std::find(formerHead.begin(), formerHead.end(), kOtherDatesHeader) - formerHead.begin());
  formerHead.erase(formerHead.begin() + static_cast<std::ptrdiff_t>(count));
  EXPECT_EQ(Cells(expanded[0]), formerHead);
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string> row = Cells(rows[i]);
    // Three seeds were looked for and the row itself shows one of them, which leaves two others.
    EXPECT_EQ(row[count], "2");
    row.erase(row.begin() + static_cast<std::ptrdiff_t>(count));
    // The first cell is the encounter's own seed, written with 0x, which stoul accepts in base 16.
    // The hits come back in the order the expanded lines must follow.
    const std::vector<DateSeedHit> hits =
        DateSeedsBehind(static_cast<uint32_t>(std::stoul(row[0], nullptr, 16)), DateSeedShape{}, 3);
    ASSERT_EQ(hits.size(), 3u);
    for (size_t h = 0; h < 3; ++h) {
      std::vector<std::string> line = Cells(expanded[3 * (i - 1) + h + 1]);
      EXPECT_EQ(line[1], HexSeed(hits[h].seed));
      EXPECT_EQ(line[2], std::to_string(hits[h].frames));
      // The unexpanded row shows the first hit, so the first line must equal it untouched. This
      // has to run before the seed and frame cells are overwritten below.
      if (h == 0) EXPECT_EQ(line, row);
      line[1] = row[1];
      line[2] = row[2];
      EXPECT_EQ(line, row);  // the same encounter
    }
  }
  // Expanding the lines must not change what is reported about the capped search.
  EXPECT_EQ(all.err, one.err);
}

}  // namespace
