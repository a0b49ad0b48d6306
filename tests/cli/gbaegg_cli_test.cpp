/*
 * Runs the gba-egg and gba-id commands through RunCli and compares what they print with tables
 * built from direct engine calls. A request is written twice, as command-line words and as engine
 * arguments, so a mismatch points at option parsing or printing, not at the engine's numbers,
 * which both sides share. TableLines turns the engine's rows into the expected text with the
 * column sets the engine headers supply. The last test sends refused requests and checks status 2,
 * empty output and a telling message.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/gbaclock.h"
#include "gbaegg/gbaegg.h"

namespace {

// The header is the first element even when there are no rows, so an empty result compares as one
// line, not as an empty vector.
template <class Row>
std::vector<std::string> TableLines(const std::vector<TableColumn<Row>>& cols, const std::vector<Row>& rows) {
  std::vector<std::string> v{TsvHeader(cols)};
  for (const Row& r : rows) v.push_back(TsvLine(cols, r));
  return v;
}

const std::vector<std::string> kParents = {"--parent1", "31,31,31,31,31,31", "--parent2", "20,21,22,23,24,25"};

// The first list is taken by value, so the shared kParents and the caller's list stay unchanged;
// the command name must come first in it because the second list goes on the end.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Parents are held here with Speed fourth, while kParents gives them in display order with Speed
// last. The second parent's 20,21,22,23,24,25 therefore becomes 20,21,22,25,23,24; copying the
// display order would swap stats without any error.
EggSetup DaycareOf(GbaFamily f, uint16_t dex) {
  EggSetup s;
  s.family = f;
  s.dex = dex;
  s.parents = {{{31, 31, 31, 31, 31, 31}, {20, 21, 22, 25, 23, 24}}};
  return s;
}

TEST(CliGbaEgg, EmeraldListPrintsTheEngineRows) {
  const CliResult res = RunCli(
      With({"gba-egg-list", "--game", "E", "--species", "フシギダネ", "--everstone", "がんばりや", "--held-count", "12",
            "--pickup-first", "5", "--pickup-count", "3", "--timing", "split", "--calibration", "20", "--redraws", "1"},
           kParents));
  ASSERT_EQ(res.status, 0) << res.err;
  GbaEggListRequest r;
  r.setup = DaycareOf(GbaFamily::Emerald, 1);
  // がんばりや is nature index 0, so zero here picks a real nature.
  r.setup.everstoneNature = 0;
  r.heldCount = 12;
  r.pickupFirst = 5;
  r.pickupCount = 3;
  r.timing = EggTiming::Split;
  r.frames.calibration = 20;
  r.frames.redraws = 1;
  std::vector<GbaEggRow> rows;
  // Rows arrive in batches through the callback; appending them keeps the engine's order, which
  // the line-by-line comparison depends on.
  ListGbaEggs(r, [&rows](std::vector<GbaEggRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  // Without this check, two header-only tables would match and the test would prove nothing.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(Lines(res.out), TableLines(GbaEggColumns(GbaFamily::Emerald), rows));
}

TEST(CliGbaEgg, RubySearchTakesClockTimesAndRangesAsSeeds) {
  const CliResult res =
      RunCli(With({"gba-egg-search", "--game", "R", "--species", "29", "--held-seeds",
                   "0x5A0,2004-05-06 07:08~2004-05-06 07:20", "--pickup-seeds", "2000-01-01 00:00", "--held-max", "300",
                   "--pickup-max", "300", "--nature", "ようき,いじっぱり", "--timing", "all", "--max", "50"},
                  kParents));
  ASSERT_EQ(res.status, 0) << res.err;
  GbaEggSearchRequest r;
  r.setup = DaycareOf(GbaFamily::RubySapphire, 29);
  r.heldSeeds = {0x5A0};
  // The seeds must follow the order of the option's comma list, the single 0x5A0 before those of
  // the clock range, since the order of seeds can show in the order of rows.
  for (uint32_t s : ClockSeedsBetween({2004, 5, 6, 7, 8}, {2004, 5, 6, 7, 20})) r.heldSeeds.push_back(s);
  r.pickupSeeds = {kDeadBatterySeed};  // 2000-01-01 00:00 is the dead battery's date
  r.heldMax = r.pickupMax = 300;
  // One bit per nature index: ようき is 13 and いじっぱり is 3, giving 0x2008. The order in which the
  // option names them is lost in the mask.
  r.filter.natures = (1u << 13) | (1u << 3);
  r.timings = {true, true, true, true};
  r.maxRows = 50;
  std::vector<GbaEggRow> rows;
  const GbaEggOutcome out =
      SearchGbaEggs(r, [&rows](std::vector<GbaEggRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
  // The request has to overflow its 50 rows, or the notice checked below would have no cause to
  // appear. That notice belongs in the error text, which keeps the table clean for the comparison
  // above it.
  EXPECT_TRUE(out.truncated);
  EXPECT_EQ(Lines(res.out), TableLines(GbaEggColumns(GbaFamily::RubySapphire), rows));
  EXPECT_NE(res.err.find("--max 50"), std::string::npos);
}

TEST(CliGbaId, ListAndSearchPrintTheEngineRows) {
  const CliResult list = RunCli({"gba-id-list", "--game", "S", "--seed", "0x5A0", "--first", "2", "--count", "4"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::vector<GbaIdRow> rows;
  // A first advance of 2 and a count of 4 mean advances 2, 3, 4 and 5, so the upper bound is
  // exclusive.
  for (int64_t a = 2; a < 6; ++a) rows.push_back(GbaIdAt(GbaFamily::RubySapphire, 0x5A0, a));
  EXPECT_EQ(Lines(list.out), TableLines(GbaIdColumns(GbaFamily::RubySapphire), rows));

  const CliResult search =
      RunCli({"gba-id-search", "--game", "FRLG", "--tid", "0", "--sid", "59774", "--advance-max", "10"});
  ASSERT_EQ(search.status, 0) << search.err;
  // Exactly one row is expected, seed 0 at advance 1; a second match within the advance limit
  // would fail the test too.
  EXPECT_EQ(Lines(search.out),
            TableLines(GbaIdColumns(GbaFamily::FireRedLeafGreen), {GbaIdAt(GbaFamily::FireRedLeafGreen, 0, 1)}));
}

TEST(CliGbaEgg, BadInputIsRefusedBeforeAnyRow) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Several refusals depend on the game: a lone --held-seed is refused for E, while for RS a lone
  // --pickup-seed is refused with a message naming the missing --held-seed. Others sit just past a
  // limit, such as 0x10000 for a 16-bit seed, or name a day that does not exist, February 30.
  const std::vector<Case> cases = {
      {With({"gba-egg-list", "--game", "E", "--species", "1", "--compat", "40"}, kParents), "相性"},
      {With({"gba-egg-list", "--game", "E", "--species", "1", "--compat", "90"}, kParents), "--compat"},
      {With({"gba-egg-list", "--game", "FR", "--species", "1", "--everstone", "ようき", "--held-seed", "1",
             "--pickup-seed", "2"},
            kParents),
       "--everstone"},
      {With({"gba-egg-list", "--game", "E", "--species", "1", "--held-seed", "3"}, kParents), "--held-seed"},
      {With({"gba-egg-list", "--game", "RS", "--species", "1", "--pickup-seed", "3"}, kParents), "--held-seed"},
      {With({"gba-egg-list", "--game", "RS", "--species", "1", "--held-seed", "0x10000", "--pickup-seed", "0"},
            kParents),
       "0x10000"},
      {With({"gba-egg-list", "--game", "E", "--species", "1", "--timing", "mixed"}, kParents), "Mixed"},
      {With({"gba-egg-search", "--game", "E", "--species", "1", "--timing", "mixed"}, kParents), "mixed"},
      {With({"gba-egg-search", "--game", "E", "--species", "ミュウツー2"}, kParents), "ミュウツー2"},
      {With({"gba-egg-search", "--game", "E", "--species", "1", "--held-min", "5", "--held-max", "4"}, kParents),
       "預け後の消費"},
      {With({"gba-egg-search", "--game", "E", "--species", "1", "--redraws", "2", "--redraws-max", "1"}, kParents),
       "再描画回数"},
      {{"gba-egg-search", "--game", "E", "--species", "1", "--parent1", "31,31,31,31,31,31"}, "--parent2"},
      {With({"gba-egg-list", "--game", "E", "--species", "1", "--tid", "1", "--tid", "2"}, kParents), "2回"},
      {With({"gba-egg-list", "--game", "XX", "--species", "1"}, kParents), "--game"},
      {{"gba-id-search", "--game", "E"}, "--tid"},
      {{"gba-id-search", "--game", "E", "--tid", "5", "--seeds", "1"}, "--seeds"},
      {{"gba-id-search", "--game", "RS", "--tid", "5", "--seeds", "2000-02-30 00:00"}, "日"},
      {{"gba-id-list", "--game", "E", "--seed", "70000"}, "70000"},
      {{"gba-id-list", "--game", "E"}, "--seed"},
  };
  for (const Case& c : cases) {
    const CliResult res = RunCli(c.args);
    EXPECT_EQ(res.status, 2) << c.args[0] << " " << c.says << "\n" << res.err;
    EXPECT_TRUE(res.out.empty()) << c.says;
    EXPECT_NE(res.err.find(c.says), std::string::npos) << c.says << ": " << res.err;
  }
}

}  // namespace
