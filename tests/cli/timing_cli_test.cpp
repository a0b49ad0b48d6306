/*
 * Checks the timing commands by calling the engine with the same request and comparing its rows,
 * put through the shared column definitions, with what RunCli caught on standard output. Where a
 * search is tested, a seed is first made from a known time and delay, so the row that has to turn
 * up is known beforehand. Coin flips are compared with a Mersenne Twister run in the test itself.
 * Bad input has to give status 2, a message and no output.
 */
#include <gtest/gtest.h>

#include <random>

#include "cli_run.h"
#include "platform/convert.h"
#include "timing/timing.h"

namespace {

// For a table whose rows the test writes out as text itself; TableLines serves those that have
// column definitions.
std::vector<std::string> Expected(const std::string& header, const std::vector<std::string>& rows) {
  std::vector<std::string> v{header};
  v.insert(v.end(), rows.begin(), rows.end());
  return v;
}

// Header and cells come from the column definitions, so a changed column needs no edit here; what
// the tests compare is the choice, order and values of the rows.
template <class R>
std::vector<std::string> TableLines(const std::vector<TableColumn<R>>& cols, const std::vector<R>& rows) {
  std::vector<std::string> v{TsvHeader(cols)};
  for (const R& r : rows) v.push_back(TsvLine(cols, r));
  return v;
}

}  // namespace

TEST(CliTiming, SeedToTimePrintsTheEngineRowsWithTheMakingTime) {
  const DateTime t{2026, 3, 14, 10, 15, 9};
  // The seed is made from t and delay 5000, so the search back from it must list that very time.
  const uint32_t seed = InitialSeed(t, 5000);
  const CliResult res = RunCli({"seed-to-time", "--seed", HexSeed(seed), "--year", "2026", "--month", "3"});
  ASSERT_EQ(res.status, 0) << res.err;
  SeedToTimeRequest r;
  r.seed = seed;
  r.year = 2026;
  r.month = 3;
  const auto lines = Lines(res.out);
  EXPECT_EQ(lines, TableLines(TimeColumns(), SeedToTimes(r).rows));
  // Equal tables could both lack the right row; this looks for the one known from the start.
  EXPECT_NE(std::find(lines.begin(), lines.end(), TsvLine(TimeColumns(), TimeRow{t, 5000, seed, CoinFlipBits(seed)})),
            lines.end());

  // No time of the year: the header, and the reason on standard error.
  const CliResult neg = RunCli({"seed-to-time", "--seed", "0x40050005", "--year", "2026"});
  // A search that finds nothing is still a success, unlike the bad input below that ends with 2.
  EXPECT_EQ(neg.status, 0);
  EXPECT_EQ(Lines(neg.out), (std::vector<std::string>{TsvHeader(TimeColumns())}));
  EXPECT_NE(neg.err.find("2026年"), std::string::npos);
}

TEST(CliTiming, CalibrateMarksTheHitAndTellsTheCorrection) {
  const DateTime t{2026, 6, 1, 9, 30, 20};
  // The hit lies one second after the target and two delay steps below it: 9:30:21 with 4998
  // against 9:30:20 with 5000.
  const uint32_t hit = InitialSeed(AddSeconds(t, 1), 4998);
  const CliResult res = RunCli({"calibrate", "--year", "2026", "--month", "6", "--day", "1", "--hour", "9", "--minute",
                                "30", "--second", "20", "--delay", "5000", "--hit-seed", HexSeed(hit)});
  ASSERT_EQ(res.status, 0) << res.err;
  CalibrationRequest r;
  r.target = t;
  r.delay = 5000;
  r.hitSeed = hit;
  EXPECT_EQ(Lines(res.out), TableLines(GridColumns(), Calibrate(r).rows));
  // The marked row shows the hit relative to the target, +1 second and 4998 - 5000 = -2.
  EXPECT_NE(res.out.find("一致\t+1\t-2\t"), std::string::npos);
  // The hit came 2 too low, so the advice raises the delay by as much: 5000 + 2 = 5002.
  EXPECT_NE(res.err.find("待ち時間 5002"), std::string::npos) << res.err;
}

TEST(CliTiming, CoinFlipsChatotAndIdSearch) {
  // The low bit of each output decides a flip, 1 for 表 and 0 for 裏; the command is given no count,
  // so 20 is the default this expects.
  std::mt19937 mt(0xABCDEF01u);
  std::vector<std::string> flips;
  std::string sequence;
  for (int i = 1; i <= 20; ++i) {
    const char* face = (mt() & 1u) ? "表" : "裏";
    flips.push_back(std::to_string(i) + "\t" + face);
    sequence += face;
  }
  // On one line as the coin shows them; one a line with --list.
  const CliResult coin = RunCli({"coin-flips", "--seed", "0xABCDEF01"});
  ASSERT_EQ(coin.status, 0) << coin.err;
  EXPECT_EQ(coin.out, sequence + "\n");
  const CliResult list = RunCli({"coin-flips", "--seed", "0xABCDEF01", "--list"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(Lines(list.out), Expected("回\tコイン", flips));

  const CliResult frames = RunCli({"chatot", "--seed", "0x1234", "--from", "3", "--to", "40"});
  ASSERT_EQ(frames.status, 0) << frames.err;
  EXPECT_EQ(Lines(frames.out), TableLines(ChatotColumns(), ChatotFrames({0x1234, 3, 40})));
  // The words stand for pitch levels in the engine's request: L is 0, H is 4 and ML is 1.
  const CliResult find = RunCli({"chatot", "--seed", "0x1234", "--from", "1", "--to", "500", "--find", "L H ML"});
  ASSERT_EQ(find.status, 0) << find.err;
  EXPECT_EQ(Lines(find.out), TableLines(ChatotMatchColumns(), FindChatot({0x1234, 1, 500, {0, 4, 1}})));

  // Plants a seed whose IDs are worked out here, so that the search over the year has a known
  // answer.
  const uint32_t planted = InitialSeed({2027, 2, 2, 15, 1, 2}, 700);
  std::mt19937 idmt(planted);
  // The first output is thrown away; the second carries the TID in its low 16 bits and the SID in
  // its high 16.
  idmt();
  const uint32_t second = static_cast<uint32_t>(idmt());
  // The delay range 699 to 701 holds the planted 700 with one step on either side, which keeps the
  // search over a whole year small.
  const CliResult ids = RunCli({"id-search", "--year", "2027", "--delay-min", "699", "--delay-max", "701", "--tid",
                                std::to_string(second & 0xFFFF), "--sid", std::to_string(second >> 16)});
  ASSERT_EQ(ids.status, 0) << ids.err;
  const auto lines = Lines(ids.out);
  // Must stop the test when there is no output, since lines[0] is read next.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], TsvHeader(IdColumns()));
  const IdRow want{planted, 700, 15, static_cast<uint16_t>(second & 0xFFFF), static_cast<uint16_t>(second >> 16)};
  EXPECT_NE(std::find(lines.begin(), lines.end(), TsvLine(IdColumns(), want)), lines.end());
}

TEST(CliTiming, BadInputExitsWithStatus2) {
  // Besides text that does not parse, the cases hold values that parse but do not fit: 30
  // February, hour 24, a TID of 65536 (one more than 16 bits hold), and a least delay of 10 above
  // a greatest of 9.
  const std::vector<std::vector<std::string>> cases = {
      {"seed-to-time", "--seed", "0x1G"},
      {"seed-to-time", "--seed", "1", "--year", "1999"},
      {"seed-to-time", "--seed", "1", "--month", "13"},
      {"seed-to-time"},
      {"calibrate", "--month", "2", "--day", "30", "--year", "2026"},
      {"calibrate", "--hour", "24"},
      {"calibrate", "--delay", "-1"},
      {"calibrate", "--flips", "表裏X"},
      {"calibrate", "--flips", "表", "--hit-seed", "1"},
      {"calibrate", "--second-range", "61"},
      {"coin-flips", "--seed", ""},
      {"chatot", "--seed", "1", "--from", "0"},
      {"chatot", "--seed", "1", "--from", "1", "--to", "2000000"},
      {"chatot", "--seed", "1", "--find", "低 すごく高"},
      {"id-search", "--year", "2026"},
      {"id-search", "--tid", "65536"},
      {"id-search", "--tid", "1", "--delay-min", "10", "--delay-max", "9"},
      {"id-search", "--shiny-pid", "pid"},
  };
  for (const auto& args : cases) {
    const CliResult r = RunCli(args);
    std::string what;
    for (const auto& a : args) what += a + " ";
    EXPECT_EQ(r.status, 2) << what;
    // Nothing may reach standard output before the input has been found good, or a caller that
    // pipes it would take in half a table.
    EXPECT_TRUE(r.out.empty()) << what << r.out;
    EXPECT_FALSE(r.err.empty()) << what;
  }
}
