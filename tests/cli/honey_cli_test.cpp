/*
 * Checks the honey-tree and radar commands by giving the same request to the command line and to
 * the engine, then comparing the printed lines. EngineLines is the shared route on the engine
 * side: it runs a list or search function and formats the batches it hands over. Where a result
 * can be stated directly, as with the Munchlax trees or a shiny chain, the test looks at the
 * printed text instead. A closing table of malformed requests must give status 2 and print no
 * rows.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "honey/honey.h"
#include "honey/radar.h"
#include "platform/convert.h"

namespace {

// Row, Request and Outcome are deduced from the arguments, so an engine function can be passed by
// name if it takes a request and a batch callback. Its return value is dropped: a truncated search
// looks the same here as a complete one, and only the rows are compared.
template <class Row, class Request, class Outcome>
std::vector<std::string> EngineLines(const std::vector<TableColumn<Row>>& cols, const Request& r,
                                     Outcome (*run)(const Request&, const std::function<void(std::vector<Row>&&)>&)) {
  std::vector<std::string> v{TsvHeader(cols)};
  run(r, [&](std::vector<Row>&& rows) {
    for (const Row& row : rows) v.push_back(TsvLine(cols, row));
  });
  return v;
}

std::vector<std::string> OutLines(const CliResult& res) {
  std::vector<std::string> v = Lines(res.out);
  return v;
}

}  // namespace

TEST(CliHoney, MunchlaxTreesShowTheDuplicate) {
  const CliResult res = RunCli({"munchlax-trees", "--tid", "0", "--sid", "2"});
  ASSERT_EQ(res.status, 0) << res.err;
  // The trees come out as 0, 2, 1, 2. The fourth repeats the second, so only the last row is
  // marked 重複; the other rows still end in a tab because the column is present but empty.
  EXPECT_EQ(res.out,
            "順番\t木\t場所\t重複\n1\t0\t205ばんどうろ（ソノオ側）\t\n2\t2\t206ばんどうろ\t\n"
            "3\t1\t205ばんどうろ（ハクタイ側）\t\n4\t2\t206ばんどうろ\t重複\n");
}

TEST(CliHoney, SlatherAndBattlePrintTheEngineRows) {
  const CliResult slather = RunCli({"honey-slather", "--tree", "206ばんどうろ", "--tid", "12345", "--sid", "54321",
                                    "--seed", "0x12340600", "--count", "3000", "--groups", "munchlax,rare", "--slots",
                                    "0,5", "--same-tree", "rare", "--walk-back", "yes"});
  ASSERT_EQ(slather.status, 0) << slather.err;
  SlatherRequest s;
  // 206ばんどうろ is tree 2, the same number the tree table prints for it.
  s.tree = 2;
  s.tid = 12345;
  s.sid = 54321;
  s.seed = 0x12340600;
  s.frameCount = 3000;
  s.groups = {false, false, true, true};
  // The slot list 0,5 turns on the first and last of six flags; the four between stay off.
  s.slotOn = {true, false, false, false, false, true};
  s.stored = {true, TreeGroup::Rare};
  s.walkBack = true;
  EXPECT_EQ(OutLines(slather), EngineLines(SlatherColumns(), s, ListSlathering));

  const CliResult battle =
      RunCli({"honey-battle", "--version", "D", "--group", "rare", "--slot", "4", "--lead", "charm-f", "--seed",
              "0xBEEF", "--first", "5", "--count", "300", "--iv-min", "10,0,0,0,0,0", "--level-min", "9"});
  ASSERT_EQ(battle.status, 0) << battle.err;
  HoneyBattleRequest b;
  b.version = 0;
  b.group = TreeGroup::Rare;
  b.slot = 4;
  b.lead = CreatureLead::CuteCharmFemale;
  b.seed = 0xBEEF;
  // The range begins at frame 5 and spans 300 frames, so it ends at 304.
  b.firstFrame = 5;
  b.frameCount = 300;
  b.filter.ivMin[0] = 10;
  b.filter.levelMin = 9;
  const auto lines = EngineLines(HoneyBattleColumns(), b, ListHoneyBattles);
  // The header counts as a line, so more than ten lines means at least ten rows passed the IV and
  // level filters. This keeps the comparison below from succeeding on an almost empty table.
  EXPECT_GT(lines.size(), 10u);
  EXPECT_EQ(OutLines(battle), lines);
}

TEST(CliHoney, SearchPrintsTheEngineRows) {
  const CliResult res = RunCli({"honey-search", "--lead", "none,sync", "--iv-min", "31,31,31,0,0,31", "--iv-max",
                                "31,31,31,31,31,31", "--max", "20", "--low-max", "0x2000", "--even-only", "no"});
  ASSERT_EQ(res.status, 0) << res.err;
  HoneySearchRequest r;
  // The flags follow the order of the lead kinds, with none first and sync second. The --iv-max
  // option has no line of its own here, so equality also relies on the request's default upper
  // bounds admitting 31.
  r.leads = {true, true, false, false, false, false};
  r.filter.ivMin = {31, 31, 31, 31, 0, 0};  // storage order: Speed fourth
  r.maxRows = 20;
  r.window.lowMax = 0x2000;
  r.window.evenOnly = false;
  r.dateSeeds = 10;  // the command's default
  const auto lines = EngineLines(HoneySearchColumns(), r, SearchHoneyBattles);
  // One header plus the 20 rows of --max: the search must really reach its cap.
  EXPECT_EQ(lines.size(), 21u);
  EXPECT_EQ(OutLines(res), lines);
}

TEST(CliHoney, RadarCommandsPrintTheEngineRows) {
  const CliResult patches = RunCli(
      {"radar-patches", "--seed", "0xCAFE", "--count", "50", "--chain", "10", "--after", "capture", "--grass", "1101"});
  ASSERT_EQ(patches.status, 0) << patches.err;
  RadarListRequest l;
  l.seed = 0xCAFE;
  l.frameCount = 50;
  l.chain = 10;
  l.start = RadarStart::AfterCapture;
  // The first digit of --grass is the lowest bit, so the text 1101 reads in reverse as 0b1011:
  // bits 0, 1 and 3 are set and bit 2 is clear.
  l.activeRings = 0b1011;
  EXPECT_EQ(OutLines(patches), EngineLines(RadarListColumns(), l, ListRadarPatches));

  const CliResult plan =
      RunCli({"radar-plan", "--seed", "0", "--count", "50000", "--chains", "1,40", "--after", "win", "--max", "30"});
  ASSERT_EQ(plan.status, 0) << plan.err;
  // The seed is left at its default, which has to agree with the --seed 0 given on the command
  // line.
  RadarPlanRequest p;
  p.frameCount = 50000;
  p.chains = {1, 40};
  p.start = RadarStart::AfterWin;
  p.maxRows = 30;
  EXPECT_EQ(OutLines(plan), EngineLines(RadarPlanColumns(), p, PlanRadar));

  const CliResult creature =
      RunCli({"radar-patch-creature", "--seed", "0xD6140374", "--count", "20", "--chain-kept", "yes", "--shiny", "yes",
              "--species", "ユキカブリ", "--level", "20", "--tid", "39259", "--sid", "25081"});
  ASSERT_EQ(creature.status, 0) << creature.err;
  const auto lines = OutLines(creature);
  // The count is asserted first because the loop below would pass without checking anything if
  // only the header were printed. The loop starts at 1 to skip that header.
  ASSERT_EQ(lines.size(), 21u);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i].find("★"), std::string::npos);

  // Magnet Pull on Route 222: slots of Steel species come first (d/2 = 0).
  const CliResult magnet = RunCli(
      {"radar-patch-creature", "--seed", "1", "--count", "200", "--location", "222ばんどうろ", "--lead", "magnet"});
  ASSERT_EQ(magnet.status, 0) << magnet.err;
  // Adding the comparison counts matching lines, since true adds 1. The bound is a loose floor,
  // more than 60 of 200 rows, so it tests that the lead has an effect and not an exact rate.
  int steel = 0;
  for (const std::string& line : OutLines(magnet)) steel += line.find("レアコイル") != std::string::npos;
  EXPECT_GT(steel, 60);
}

TEST(CliHoney, BadInputIsRefusedWithNothingPrinted) {
  // Some values fail only for their command: magnet is a valid lead for radar-patch-creature but
  // not for honey-search. Others are one past a limit, such as 65536 for a 16-bit ID, 0x100000000
  // for a 32-bit seed and slot 6 where slots run from 0 to 5. Give a new case at least two words,
  // because the failure text reads args[1].
  const std::vector<std::vector<std::string>> cases = {
      {"munchlax-trees", "--tid", "65536"},
      {"munchlax-trees", "--tid", "abc"},
      {"honey-slather", "--tree", "どこか"},
      {"honey-slather", "--tree", "21"},
      {"honey-slather", "--groups", "gold"},
      {"honey-slather", "--slots", "6"},
      {"honey-slather", "--same-tree", "maybe"},
      {"honey-slather", "--seed", "0x100000000"},
      {"honey-battle", "--group", "none"},
      {"honey-battle", "--slot", "6"},
      {"honey-battle", "--nature", "つよい"},
      {"honey-battle", "--iv-min", "20,0,0,0,0,0", "--iv-max", "10,31,31,31,31,31"},
      {"honey-battle", "--count", "-1"},
      {"honey-search", "--lead", "magnet"},
      {"honey-search", "--max", "0"},
      {"radar-patches", "--grass", "11"},
      {"radar-patches", "--chain", "1000"},
      {"radar-patches", "--after", "flee"},
      {"radar-plan", "--chains", "0"},
      {"radar-plan", "--chains", "a"},
      {"radar-patch-creature", "--seed", "1"},  // no location
      {"radar-patch-creature", "--location", "どこか"},
      {"radar-patch-creature", "--chain-kept", "yes", "--species", "だれか"},
      {"radar-patch-creature", "--location", "201ばんどうろ", "--shiny", "yes"},  // shiny outside a chain
  };
  for (const auto& args : cases) {
    const CliResult res = RunCli(args);
    EXPECT_EQ(res.status, 2) << args[0] << " " << args[1];
    EXPECT_TRUE(res.out.empty()) << args[0] << " " << args[1] << ": " << res.out;
    EXPECT_FALSE(res.err.empty());
  }
}
