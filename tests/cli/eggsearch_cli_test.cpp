/*
 * Runs the egg-search subcommand through RunCli and checks its exit status, its tab-separated
 * table and its error text. The expected table comes from the engine itself: TableOf feeds a
 * request to SearchBootEggs and formats the rows, so a mismatch points at how the options were
 * read or printed. Facts worked out apart from the search, such as a PID drawn from std::mt19937,
 * guard against both sides being wrong together. Refused input must give status 2, a telling
 * message and no table.
 */
#include <gtest/gtest.h>

#include <random>

#include "cli_run.h"
#include "core/values.h"
#include "eggsearch/eggsearch.h"
#include "eggsearch/form.h"
#include "platform/convert.h"

namespace {

// Header first, then the rows in the order the sink receives its batches. The result is compared
// as a whole vector, so row order counts as much as content.
std::vector<std::string> TableOf(const BootEggRequest& r) {
  std::vector<std::string> v{TsvHeader(BootEggColumns(r.part))};
  SearchBootEggs(r, [&](std::vector<BootEggRow>&& rows) {
    for (const BootEggRow& w : rows) v.push_back(TsvLine(BootEggColumns(r.part), w));
  });
  return v;
}

}  // namespace

TEST(CliEggSearch, PrintsTheEngineRowsWithThePlantedEgg) {
  // The boot of 2026/05/17 13:42:09 with delay 650; its egg at MT advance 23.
  const DateTime t{2026, 5, 17, 13, 42, 9};
  // The planted boot lies inside the searched ranges: day 17 in 10-20 and delay 650 in 640-660.
  // Changing the date or delay here means changing the options below as well.
  const uint32_t seed = InitialSeed(t, 650);
  std::mt19937 mt(seed);
  mt.discard(23);
  const uint32_t pid = static_cast<uint32_t>(mt());
  const std::string nature = kNatureNames[pid % 25];
  const CliResult res =
      RunCli({"egg-search", "--part", "pid", "--year", "2026", "--month", "5", "--day", "10-20", "--delay-min", "640",
              "--delay-max", "660", "--nature", nature, "--species", "ニドラン♀", "--masuda", "no"});
  ASSERT_EQ(res.status, 0) << res.err;
  // Part and masuda are not set, so the comparison also relies on the form's defaults meaning the
  // same as --part pid and --masuda no.
  BootEggForm f;
  f.year = "2026";
  f.month = "5";
  f.day = "10-20";
  f.delayMin = "640";
  f.delayMax = "660";
  f.natures = nature;
  f.species = "ニドラン♀";
  const std::vector<std::string> lines = Lines(res.out);
  EXPECT_EQ(lines, TableOf(ReadBootEggForm(f)));
  // The 回数 column counts as egg.txt does: MT advance 23 is its 24th draw.
  const std::string planted = "\t650\t" + HexSeed(seed) + "\t24\t" + HexSeed(pid) + "\t" + nature + "\t";
  EXPECT_NE(res.out.find(planted), std::string::npos) << planted;
  // Bit 15 of the PID decides which of the two species hatches, so a search entered for ニドラン♀ can
  // still print ニドラン♂.
  EXPECT_NE(res.out.find((pid & 0x8000) ? "ニドラン♂" : "ニドラン♀"), std::string::npos);
}

TEST(CliEggSearch, BothPartsFromOneBootPrintPidAndIvColumns) {
  const CliResult res = RunCli({"egg-search",
                                "--part",
                                "both",
                                "--year",
                                "2026",
                                "--month",
                                "1",
                                "--day",
                                "1",
                                "--hour",
                                "0",
                                "--minute",
                                "0",
                                "--second",
                                "0",
                                "--delay-min",
                                "700",
                                "--delay-max",
                                "700",
                                "--advance-max",
                                "2",
                                "--parent1",
                                "31,31,31,31,31,31",
                                "--parent2",
                                "0,0,0,0,0,0"});
  ASSERT_EQ(res.status, 0) << res.err;
  const std::vector<std::string> lines = Lines(res.out);
  ASSERT_EQ(lines.size(), 1u + 3 * 3);
  EXPECT_EQ(lines[0], TsvHeader(BootEggColumns(EggPart::Both)));
  // The first row is MT advance 0, printed as 1. The text stops at 0x, so this checks that a
  // hexadecimal column follows but not its value.
  EXPECT_NE(lines[1].find("2026/01/01\t00:00:00\t700\t" + HexSeed(InitialSeed({2026, 1, 1, 0, 0, 0}, 700)) + "\t1\t0x"),
            std::string::npos)
      << lines[1];
}

TEST(CliEggSearch, RefusesBadInputWithoutPrintingATable) {
  // Complete enough to be searched by itself, so a refusal below comes from the options added to
  // it.
  const std::vector<std::string> base = {"egg-search", "--year", "2026", "--delay-min", "600", "--delay-max", "610"};
  struct Case {
    std::vector<std::string> extra;
    const char* message;
  };
  // The message is only a fragment of the error text: the rejected value in quotes, or the option
  // that is missing or out of range. For example, --shiny yes without a TID must name --tid.
  const Case cases[] = {
      {{"--part", "ivs"}, "--parent1"},      {{"--part", "eggs"}, "'eggs'"},
      {{"--shiny", "yes"}, "--tid"},         {{"--gender", "♀"}, "ポケモンを選んで"},
      {{"--species", "Agumon"}, "'Agumon'"}, {{"--nature", "ひかえめ,のんき,まじめじゃない"}, "'まじめじゃない'"},
      {{"--month", "13"}, "'13'"},           {{"--day", "9-3"}, "'9-3'"},
      {{"--hour", "noon"}, "'noon'"},        {{"--advance-max", "10000"}, "--advance-max"},
      {{"--tid", "65536"}, "--tid"},         {{"--iv-min", "31,31,32,0,0,0"}, "32"},
      {{"--hp-type", "ひかり"}, "'ひかり'"}, {{"--masuda", "maybe"}, "--masuda"},
      {{"--seed", "1"}, "--seed"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = base;
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliResult res = RunCli(args);
    EXPECT_EQ(res.status, 2) << c.message;
    EXPECT_TRUE(res.out.empty()) << c.message << ": " << res.out;
    EXPECT_NE(res.err.find(c.message), std::string::npos) << c.message << ": " << res.err;
  }
  const CliResult noDelay = RunCli({"egg-search", "--year", "2026"});
  EXPECT_EQ(noDelay.status, 2);
  EXPECT_NE(noDelay.err.find("--delay-min"), std::string::npos);
  const CliResult wide = RunCli({"egg-search", "--delay-min", "0", "--delay-max", "100000"});
  EXPECT_EQ(wide.status, 2);
  EXPECT_NE(wide.err.find("0～100000"), std::string::npos) << wide.err;
}
