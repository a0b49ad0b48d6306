/*
 * Tests the GBA subcommands for wild lists and searches, fixed encounters and the clock tool. A
 * test runs the program, fills in the request those options should mean, gathers the engine's rows
 * with Collect and compares them through TableLines. Much of the care lies in translation: area
 * names become map headers, nature names become numbers, and IVs move from display order to
 * storage order. The last test covers refusals, which must print nothing to standard output.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "gba/gba.h"
#include "platform/convert.h"

namespace {

// The column list decides both the header and the cells, so a caller can drop a column from the
// expected table by passing a shorter list.
std::vector<std::string> TableLines(const std::vector<TableColumn<GbaRow>>& cols, const std::vector<GbaRow>& rows) {
  std::vector<std::string> v{TsvHeader(cols)};
  for (const GbaRow& r : rows) v.push_back(TsvLine(cols, r));
  return v;
}

// Gathers the batches in order of arrival into one list. The GbaOutcome is ignored, so a run that
// ends early shows only as missing rows.
std::vector<GbaRow> Collect(const std::function<GbaOutcome(const GbaRowsSink&)>& run) {
  std::vector<GbaRow> rows;
  run([&rows](std::vector<GbaRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  return rows;
}

TEST(CliGba, ListPrintsTheEngineRows) {
  const CliResult res =
      RunCli({"gba-list", "--game",  "E",    "--location",    "MAP_ROUTE110", "--kind", "grass",  "--method",
              "H4",       "--lead",  "sync", "--sync-nature", "ようき",       "--seed", "0x1234", "--first",
              "7",        "--count", "60",   "--nature",      "ようき"});
  ASSERT_EQ(res.status, 0) << res.err;
  GbaListRequest r;
  r.encounter = {GbaGame::Emerald, FindGbaHeader(GbaGame::Emerald, "MAP_ROUTE110"), GbaKind::Grass, false, false};
  r.method = GbaMethod::H4;
  r.lead = GbaLead::Synchronize;
  // ようき is nature 13, counted from 0. It is used twice, for the Synchronize lead here and for the
  // filter below, which takes a single number and not a mask.
  r.syncNature = 13;
  r.initialSeed = 0x1234;
  r.firstFrame = 7;
  r.frameCount = 60;
  r.filter.nature = 13;
  const std::vector<GbaRow> rows = Collect([&r](const GbaRowsSink& s) { return ListGbaWild(r, s); });
  // The checks below read the first row, and a comparison of two bare headers would prove nothing.
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(GbaListColumns(), rows));
  // The frame comes first, then the seed; the PID is written 0x%08X.
  EXPECT_EQ(Lines(res.out)[1].substr(0, Lines(res.out)[1].find('\t')), std::to_string(rows[0].frame));
  EXPECT_NE(res.out.find(HexSeed(rows[0].pid)), std::string::npos);
}

TEST(CliGba, SearchTakesAJapaneseAreaNameAndEnteredSeeds) {
  const CliResult res =
      RunCli({"gba-search", "--game", "FR", "--location", "ハナダのどうくつ B1F", "--kind", "grass", "--method", "all",
              "--iv-min", "31,31,31,31,30,31", "--seeds", "0x20,0x5A0", "--max", "20"});
  ASSERT_EQ(res.status, 0) << res.err;
  GbaSearchRequest r;
  // The Japanese name on the command line and this map name must resolve to the same header, or
  // the tables differ.
  r.encounter = {GbaGame::FireRed, FindGbaHeader(GbaGame::FireRed, "MAP_CERULEAN_CAVE_B1F"), GbaKind::Grass, false,
                 false};
  r.methods = {true, true, true};
  r.filter.ivMin = {31, 31, 31, 31, 31, 30};  // storage order: D is the sixth
  r.initialSeeds = {0x20, 0x5A0};
  r.maxRows = 20;
  const std::vector<GbaRow> rows = Collect([&r](const GbaRowsSink& s) { return SearchGbaWild(r, s); });
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(GbaSearchColumns(), rows));

  // Every initial seed within the frame limit, the nearest first, each a line
  // without the count; the cap still counts encounters.
  const CliResult all = RunCli({"gba-search", "--game", "FR", "--location", "ハナダのどうくつ B1F", "--kind", "grass",
                                "--method", "all", "--iv-min", "31,31,31,31,30,31", "--seeds", "0x20,0x5A0,0x20",
                                "--max", "20", "--all-initial-seeds", "yes"});
  ASSERT_EQ(all.status, 0) << all.err;
  // 0x20 is entered twice on purpose. Repeats are not merged, so an encounter has three initial
  // seeds behind it: two others in the count and three lines when expanded.
  r.initialSeeds = {0x20, 0x5A0, 0x20};
  // The expanded table has the search columns without the count, so the expected table is built
  // from the same list with that one left out.
  std::vector<TableColumn<GbaRow>> cols;
  for (const auto& c : GbaSearchColumns())
    if (std::string(c.header) != kGbaOtherInitialsHeader) cols.push_back(c);
  std::vector<GbaRow> lines;
  size_t encounters = 0;
  for (const GbaRow& row : Collect([&r](const GbaRowsSink& s) { return SearchGbaWild(r, s); })) {
    ++encounters;
    EXPECT_EQ(row.otherInitials, 2);
    // Rebuilds the expansion by hand: the encounter's row is copied for each hit, and only the
    // initial seed and frame change. The hits must keep their order, since the lines are compared
    // in sequence.
    for (const GbaInitialHit& h : InitialSeedsBehind(row.seed, r.initialSeeds, r.maxFrame)) {
      lines.push_back(row);
      lines.back().initialSeed = h.seed;
      lines.back().frame = h.frame;
    }
  }
  // The third seed adds lines but no encounters, so the cap of 20 has to stop both searches at the
  // same number.
  EXPECT_EQ(encounters, rows.size());
  EXPECT_EQ(lines.size(), 3 * rows.size());
  EXPECT_EQ(Lines(all.out), TableLines(cols, lines));
}

// IV sets in display order, "*" keeping a stat's range; a bad value is named.
TEST(CliGba, IvSetsNarrowTheSearch) {
  const CliResult res = RunCli({"gba-static-search", "--game", "E", "--pokemon", "レックウザ", "--method", "1,4",
                                "--iv-min", "31,0,31,0,31,31", "--iv-set", "*,0-1/30,*,*,29/31,*", "--max", "1000"});
  ASSERT_EQ(res.status, 0) << res.err;
  GbaStaticSearchRequest r;
  r.templ = FindGbaStatic(GbaGame::Emerald, "レックウザ");
  // The flags stand for the three methods in order; "1,4" leaves the middle one off.
  r.methods = {true, false, true};
  // Storage order swaps the tail of the option's list: C, D, S given as 0, 31, 31 are stored as S
  // 31, C 0, D 31.
  r.filter.ivMin = {31, 0, 31, 31, 0, 31};
  // A slash separates alternatives and a dash gives an inclusive range, so 0-1/30 sets bits 0, 1
  // and 30. Stats given as "*" keep their default set and are bounded by --iv-min alone.
  r.filter.ivSets[1] = (1u << 0) | (1u << 1) | (1u << 30);
  r.filter.ivSets[5] = (1u << 29) | (1u << 31);  // D, stored sixth
  const std::vector<GbaRow> rows = Collect([&r](const GbaRowsSink& s) { return SearchGbaStatic(r, s); });
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(GbaStaticSearchColumns(), rows));
  // The third entry is half valid, and the message must name the part that failed, x, not the
  // whole entry.
  const CliResult bad = RunCli(
      {"gba-search", "--game", "E", "--location", "MAP_ROUTE110", "--kind", "grass", "--iv-set", "*,*,3-x,*,*,*"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("'x'"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty());
}

TEST(CliGba, FixedEncountersAndTheClockTool) {
  const CliResult list =
      RunCli({"gba-static-list", "--game", "R", "--pokemon", "ラティオス", "--seed", "0x5A0", "--count", "5"});
  ASSERT_EQ(list.status, 0) << list.err;
  // The first frame is left at its default, as the command line does not give one either.
  GbaStaticListRequest r;
  r.templ = FindGbaStatic(GbaGame::Ruby, "ラティオス");
  r.initialSeed = 0x5A0;
  r.frameCount = 5;
  EXPECT_EQ(Lines(list.out),
            TableLines(GbaStaticListColumns(), Collect([&r](const GbaRowsSink& s) { return ListGbaStatic(r, s); })));
  const CliResult time = RunCli({"gba-seed-to-time", "--seed", "0x5A0"});
  ASSERT_EQ(time.status, 0) << time.err;
  // Written out in full instead of being taken from the engine, so this also pins the date format,
  // the eight-digit seed and the column order.
  EXPECT_EQ(Lines(time.out)[1], "2000-01-01 00:00\t0x000005A0\t0");
}

TEST(CliGba, BadInputIsRefusedWithNothingPrinted) {
  // Several cases are close to input accepted above: a Synchronize lead works for E but is refused
  // for FR, and --method 1,4 is valid where 3 is not. 0x100000000 is the first value too large for
  // a 32-bit seed. Two cases give no initial seeds or clock range to search from.
  const std::vector<std::vector<std::string>> cases = {
      {"gba-list", "--game", "E", "--kind", "grass", "--seed", "0"},
      {"gba-list", "--game", "E", "--location", "どこでもない", "--kind", "grass", "--seed", "0"},
      {"gba-list", "--game", "E", "--location", "MAP_ROUTE110", "--kind", "rock", "--seed", "0"},
      {"gba-list", "--game", "X", "--location", "MAP_ROUTE110", "--kind", "grass", "--seed", "0"},
      {"gba-list", "--game", "FR", "--location", "MAP_ROUTE1", "--kind", "grass", "--seed", "0", "--lead", "sync"},
      {"gba-list", "--game", "E", "--location", "MAP_ROUTE110", "--kind", "grass", "--seed", "0x100000000"},
      {"gba-list", "--game", "E", "--location", "MAP_ROUTE110", "--kind", "grass", "--seed", "abc"},
      {"gba-list", "--game", "E", "--location", "MAP_ROUTE110", "--kind", "grass", "--seed", "0", "--method", "H3"},
      {"gba-list", "--game", "E", "--location", "MAP_ROUTE110", "--kind", "grass", "--seed", "0", "--count", "x"},
      {"gba-search", "--game", "FR", "--location", "MAP_ROUTE1", "--kind", "grass"},
      {"gba-search", "--game", "R", "--location", "MAP_ROUTE102", "--kind", "grass"},
      {"gba-search", "--game", "FR", "--location", "MAP_ROUTE1", "--kind", "grass", "--clock-from", "2000-01-01 00:00",
       "--clock-to", "2000-01-02 00:00"},
      {"gba-search", "--game", "R", "--location", "MAP_ROUTE102", "--kind", "grass", "--clock-from", "2000-13-01 00:00",
       "--clock-to", "2000-01-02 00:00"},
      {"gba-static-list", "--game", "E", "--pokemon", "ピカチュウ", "--seed", "0"},
      {"gba-static-search", "--game", "E", "--pokemon", "レックウザ", "--method", "3"},
      {"gba-seed-to-time", "--seed", "0x5A0", "--year", "1999"},
  };
  for (const auto& args : cases) {
    const CliResult res = RunCli(args);
    EXPECT_EQ(res.status, 2) << args[0] << " " << args.back() << ": " << res.err;
    // Even the header counts as output, so the input has to be checked in full before the table is
    // started.
    EXPECT_TRUE(res.out.empty()) << res.out;
    EXPECT_FALSE(res.err.empty());
  }
}

}  // namespace
