/*
 * Checks wild-list and wild-search against the engine: each test states one request twice, as
 * command options and as a request struct, and the printed lines must equal the engine's rows in
 * the same order. Collect gathers the batches the engine hands to its sink, and TableLines turns
 * them into text with the command's columns. Fields the struct leaves alone keep their initial
 * values, so the comparison also ties the command's defaults to those of the engine.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/datewalk.h"
#include "wild/wild.h"

namespace {

std::vector<std::string> TableLines(const std::vector<TableColumn<WildRow>>& cols, const std::vector<WildRow>& rows) {
  std::vector<std::string> v{TsvHeader(cols)};
  for (const WildRow& r : rows) v.push_back(TsvLine(cols, r));
  return v;
}

// Appends the batches in the order they arrive, which the comparison of lines relies on. The
// outcome that run returns is dropped; only the rows count here.
std::vector<WildRow> Collect(const std::function<WildOutcome(RunProgress&, const WildRowsSink&)>& run) {
  std::vector<WildRow> rows;
  RunProgress c;
  run(c, [&rows](std::vector<WildRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  return rows;
}

}  // namespace

TEST(CliWild, ListPrintsTheEngineRows) {
  const CliResult res = RunCli(
      {"wild-list",     "--version", "D",      "--location", "203ばんどうろ", "--kind", "good",    "--lead", "sync",
       "--sync-nature", "ようき",    "--seed", "0xCAFE0123", "--first",       "3",      "--count", "40",     "--nature",
       "ようき",        "--bite",    "yes"});
  ASSERT_EQ(res.status, 0) << res.err;
  WildListRequest r;
  r.encounter.version = WildVersion::Diamond;
  // The command is given the location by name and the request by number: 203ばんどうろ is bank 142, as
  // ようき is nature 13 below.
  r.encounter.bank = 142;
  r.encounter.kind = EncounterKind::GoodRod;
  r.lead = Lead::Synchronize;
  r.syncNature = 13;
  r.seed = 0xCAFE0123;
  r.firstFrame = 3;
  r.frameCount = 40;
  r.filter.nature = 13;
  r.filter.bite = BiteChoice::BitesOnly;
  const std::vector<WildRow> rows = Collect([&r](RunProgress& c, const WildRowsSink& s) { return ListWild(r, c, s); });
  // Two empty tables would be equal too, so the request must find something for the comparison to
  // mean anything.
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(WildListColumns(), rows));
}

TEST(CliWild, SearchPrintsTheEngineRows) {
  const CliResult res = RunCli({"wild-search", "--version", "Pt", "--location", "bank:140", "--lead", "none,pressure",
                                "--iv-min", "31,31,31,0,31,31", "--iv-max", "31,31,31,1,31,31", "--max", "50"});
  ASSERT_EQ(res.status, 0) << res.err;
  WildSearchRequest r;
  r.encounter.bank = 140;
  // Only Pressure is switched on here; the "none" of the command line rests on the request's
  // initial value, as does version Pt.
  r.leads[static_cast<size_t>(Lead::Pressure)] = true;
  // The command takes Speed last, the request at index 3. The fourth number of the option, the
  // range 0 to 1, therefore lands at index 4 here.
  r.filter.ivMin = {31, 31, 31, 31, 0, 31};
  r.filter.ivMax = {31, 31, 31, 31, 1, 31};
  r.dateSeeds = 10;  // the command's default
  r.maxRows = 50;
  const std::vector<WildRow> rows =
      Collect([&r](RunProgress& c, const WildRowsSink& s) { return SearchWild(r, c, s); });
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(WildSearchColumns(), rows));

  // Every initial seed looked for: each encounter once per date-shaped seed
  // behind it, the nearest first, without the count; --max still counts
  // encounters.
  const CliResult all = RunCli({"wild-search", "--version", "Pt", "--location", "bank:140", "--lead", "none,pressure",
                                "--iv-min", "31,31,31,0,31,31", "--iv-max", "31,31,31,1,31,31", "--max", "50",
                                "--dates", "2", "--all-initial-seeds", "yes"});
  ASSERT_EQ(all.status, 0) << all.err;
  // With two date seeds asked for, a row stands for its own seed and one other, hence the
  // otherDates of 1 checked below.
  r.dateSeeds = 2;
  std::vector<WildRow> lines;
  for (const WildRow& row : Collect([&r](RunProgress&c, const WildRowsSink&s) { return SearchWild(r, c, s); })) {
    EXPECT_EQ(row.otherDates, 1);
    // Builds the expected lines from the folded rows: a row is copied once per date seed behind
    // it, and only the seed and its frame distance change in the copy.
    for (const DateSeedHit& h : DateSeedsBehind(row.seed, DateSeedShape{}, 2)) {
      lines.push_back(row);
      lines.back().dateSeed = h.seed;
      lines.back().frame = h.frames;
    }
  }
  // Two lines for each encounter of the first search, so the 50 of --max limits encounters and up
  // to 100 lines may be printed. It also shows that asking for 2 date seeds instead of 10 leaves
  // the number of encounters alone.
  EXPECT_EQ(lines.size(), 2 * rows.size());
  std::vector<TableColumn<WildRow>> cols;
  // The count of other dates has no place where each date has its own line, so that column is left
  // out; the header is compared as text, not as a pointer.
  for (const auto& c : WildSearchColumns())
    if (std::string(c.header) != kWildOtherDatesHeader) cols.push_back(c);
  EXPECT_EQ(Lines(all.out), TableLines(cols, lines));
}

TEST(CliWild, BadInputEndsWithStatusTwo) {
  // Apart from the first two, the list cases name a location that exists, so that the last option
  // is what gets refused.
  const std::vector<std::vector<std::string>> cases = {
      {"wild-list", "--seed", "1"},                                                     // no location
      {"wild-list", "--location", "どこか"},                                            // unknown location
      {"wild-list", "--location", "bank:140", "--version", "X"},                        // unknown version
      {"wild-list", "--location", "bank:140", "--kind", "surf"},                        // no surfing there
      {"wild-list", "--location", "bank:140", "--lead", "sync", "--sync-nature", "x"},  // no nature
      {"wild-list", "--location", "bank:140", "--count", "abc"},
      {"wild-list", "--location", "bank:140", "--count", "-1"},
      {"wild-list", "--location", "bank:140", "--iv-min", "1,2,3"},
      {"wild-list", "--location", "bank:140", "--tid", "70000"},
      {"wild-list", "--location", "bank:140", "--daily", "ピカチュウ"},
      {"wild-search", "--location", "bank:140", "--lead", "nobody"},
      {"wild-search", "--location", "bank:140", "--max", "0"},
      {"wild-search", "--location", "bank:140", "--radar", "maybe"},
      {"wild-search", "--location", "bank:140", "--frobnicate", "1"},
  };
  for (const auto& args : cases) {
    const CliResult res = RunCli(args);
    // The last argument is enough to tell the cases apart in a failure message.
    EXPECT_EQ(res.status, 2) << args.back() << ": " << res.err;
    EXPECT_TRUE(res.out.empty()) << args.back();
    EXPECT_FALSE(res.err.empty()) << args.back();
  }
}
