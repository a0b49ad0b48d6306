/*
 * Tests iv-calc, which turns observed stats into possible IVs, and the identify command when it is
 * given sets of IVs instead of exact ones. The iv-calc expectations are written out as literal
 * text, while the identify output is compared with IdentifyFromRanges and checked for a creature
 * built from a known seed. The last test goes through refused requests for both commands and looks
 * for the part of the message that names the cause.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/prng.h"
#include "core/values.h"
#include "ivcalc/ivcalc.h"

namespace {

TEST(CliIvCalc, PrintsTheSetsBeforeAndAfterNarrowing) {
  // Piplup, Adamant, level 5, stats in display order H,A,B,C,D,S; "ものを
  // よく ちらかす" leaves HP 23 or 28 and the others at most that.
  CliResult r = RunCli({"iv-calc", "--species", "ポッチャマ", "--nature", "いじっぱり", "--level", "5", "--stats",
                        "21,12,10,9,11,10", "--characteristic", "ものを　よく　ちらかす"});
  ASSERT_EQ(r.status, 0) << r.err;
  // HP 18 also fits the characteristic but falls below Speed's minimum of 20, so only 23 and 28
  // remain. The combination count is not the product of the columns, because HP caps the other
  // stats: HP 23 allows 6*14*18*16*4 = 96768 sets and HP 28 allows 11*14*18*20*9 = 498960,
  // together 595728.
  EXPECT_EQ(r.out,
            "能力\t個体値\t絞り込み後\nHP\t14-31\t23/28\n攻撃\t18-31\t18-28\n防御\t0-13\t0-13\n特攻\t0-17\t0-17\n"
            "特防\t8-27\t8-27\n素早\t20-31\t20-28\n組み合わせ\t595728\niv-sets\t23/28,18-28,0-13,0-17,8-27,20-28\n");

  // Two level lines, the first with HP and Attack EVs of its own.
  r = RunCli({"iv-calc", "--species", "Piplup", "--nature", "Adamant", "--stats", "5:21,12,10,9,11,10", "--evs",
              "8,12,0,0,0,0", "--stats=6:23,13,12,11,12,11", "--evs", "0,0,0,0,0,0"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  // Nine lines: the header, six stats in display order, the combination count and the iv-sets
  // line.
  ASSERT_EQ(lines.size(), 9u);
  // An --evs list belongs to the --stats line before it. Level 5 with 8 HP EVs allows 12-31 and
  // level 6 without EVs allows 11-27, so the overlap is 12-27. Giving the EVs to the wrong level
  // would shift these bounds.
  EXPECT_EQ(lines[1], "HP\t12-27\t12-27");
  EXPECT_EQ(lines[2], "攻撃\t15-31\t15-31");
  EXPECT_EQ(lines[5], "特防\t8-21\t8-21");
}

TEST(CliIvCalc, IdentifyFromSetsPrintsTheEngineRows) {
  // A creature of the "Normal GBA" layout from a known seed, asked for with
  // two or three IVs per stat around its own.
  cPRNG g(0x0BADF00D);
  const uint32_t low = g.Draw(), high = g.Draw();
  const uint32_t w1 = g.Draw() & 0x7FFF;
  g.Skip();
  const uint32_t w2 = g.Draw() & 0x7FFF;
  const uint32_t pid = high << 16 | low;
  const uint32_t c = w1 | w2 << 15;
  std::string sets;
  IdentifyRangesRequest rq;
  // The option text is built in display order, while the composite and the request use storage
  // order, so both go through kDisplayToStorage.
  for (int d = 0; d < 6; ++d) {
    const int iv = static_cast<int>(c >> (5 * kDisplayToStorage[d]) & 31);
    // An IV of 0 has no lower neighbour, so its range shrinks to 0-0. The extra value wraps past
    // 31: an IV of 28 gives the text 27-28/3 and a mask with bits 3, 27 and 28.
    const int lo = iv > 0 ? iv - 1 : iv;
    if (d) sets += ',';
    sets += std::to_string(lo) + "-" + std::to_string(iv) + "/" + std::to_string((iv + 7) % 32);
    rq.ivs.sets[kDisplayToStorage[d]] = 1u << lo | 1u << iv | 1u << ((iv + 7) % 32);
  }
  const CliResult r = RunCli({"identify", "--iv-sets", sets, "--method", "Normal GBA", "--species", "ピカチュウ",
                              "--tid", "100", "--sid", "200"});
  ASSERT_EQ(r.status, 0) << r.err;
  rq.patterns = {ListPattern::NormalGBA};
  // The command derives this from ピカチュウ; the engine request takes the ratio and not the species.
  rq.genderRatio = 127;
  rq.tid = 100;
  rq.sid = 200;
  const IdentifyRangesResult want = IdentifyFromRanges(rq);
  std::string expected = TsvHeader(IdentifyRangesColumns()) + "\n";
  bool found = false;
  for (const IdentifyRangesRow& row : want.rows) {
    expected += TsvLine(IdentifyRangesColumns(), row) + "\n";
    // Equal output alone would only show that command and engine agree; this shows that the
    // original creature is among the rows.
    found |= row.pid == pid && row.startSeed == 0x0BADF00D;
  }
  EXPECT_EQ(r.out, expected);
  EXPECT_TRUE(found);

  const CliResult limited = RunCli({"identify", "--iv-sets", sets, "--limit", "3"});
  ASSERT_EQ(limited.status, 0) << limited.err;
  // A header and three rows. Reaching the limit is still a success with status 0, and the notice
  // goes to the error text.
  EXPECT_EQ(Lines(limited.out).size(), 4u);
  EXPECT_NE(limited.err.find("--limit 3 件に達したので終了しました"), std::string::npos) << limited.err;
}

TEST(CliIvCalc, BadInputExitsWithStatus2AndPrintsNothing) {
  const std::vector<std::string> piplup = {"iv-calc", "--species", "Piplup", "--nature", "Adamant"};
  // Starts from a valid species and nature, so the added options hold the cause of the refusal.
  auto calc = [&](std::vector<std::string> more) {
    std::vector<std::string> a = piplup;
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The last HP case joins two values that are each possible alone: 20 at level 5 needs an IV of
  // at most 13, while 24 at level 6 needs at least 28, so no IV fits both. The 30 before it fails
  // at its own level, where IVs 0 to 31 give only 20 or 21.
  const Case cases[] = {
      {{"iv-calc", "--nature", "Adamant", "--stats", "5:21,12,10,9,11,10"}, "--species"},
      {{"iv-calc", "--species", "Pipl", "--nature", "Adamant", "--stats", "5:21,12,10,9,11,10"}, "Pipl"},
      {calc({"--stats", "21,12,10,9,11,10"}), "レベルがありません"},
      {calc({"--stats", "5:21,12,10,9,11"}), "6つ"},
      {calc({"--stats", "5:21,12,x,9,11,10"}), "'x'"},
      {calc({"--stats", "0:21,12,10,9,11,10"}), "レベル '0'"},
      {calc({"--level", "101", "--stats", "21,12,10,9,11,10"}), "101"},
      {calc({"--stats", "5:21,12,10,9,11,10", "--evs", "0,0,0,0,0,256"}), "256"},
      {calc({"--stats", "5:21,12,10,9,11,10", "--evs", "0,0,0,0,0,0", "--evs", "0,0,0,0,0,0"}), "--evs"},
      {calc({"--stats", "5:21,12,10,9,11,10", "--characteristic", "Loves naps."}), "Loves naps."},
      {calc({"--stats", "5:21,12,10,9,11,10", "--hp-type", "ノーマル"}), "ノーマル"},
      {calc({"--stats", "5:21,12,10,9,11,10", "--hp-power", "71"}), "71"},
      {calc({"--stats", "5:21,12,10,9,11,10", "--form", "1"}), "--form"},
      {calc({"--stats", "5:21,12,10,9,11,10", "--bogus", "1"}), "--bogus"},
      {calc({"--stats", "5:30,12,10,9,11,10"}), "HP: 30 はレベル5では出ない値です (個体値0〜31で20〜21)"},
      {calc({"--stats", "5:20,12,10,9,11,10", "--stats", "6:24,13,12,11,12,11"}), "HP: 入力したどのレベル"},
      {{"identify", "--iv-sets", "1,2,3"}, "6つ"},
      {{"identify", "--iv-sets", "0,0,0,0,0,32"}, "'32'"},
      {{"identify", "--iv-sets", "0,0,5-3,0,0,0"}, "'5-3'"},
      {{"identify", "--iv-sets", "0,0,1/,0,0,0"}, "'1/'"},
      {{"identify", "--iv-sets", "0,0,0,0,0,0", "--ivs", "0,0,0,0,0,0"}, "--ivs"},
      {{"identify", "--iv-sets", "0,0,0,0,0,0", "--limit", "0"}, "--limit"},
      {{"identify", "--iv-sets", "0,0,0,0,0,0", "--tid", "65536"}, "--tid"},
      {{"identify", "--iv-sets", "0,0,0,0,0,0", "--species", "Agumon"}, "Agumon"},
      {{"identify", "--iv-sets", "0,0,0,0,0,0", "--method", "Method 1"}, "Method 1"},
      {{"identify", "--ivs", "0,0,0,0,0,0", "--tid", "1"}, "--tid"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(c.args);
    // The last two words usually show the option at fault; the size test keeps the subtraction
    // from wrapping below zero on a shorter list.
    const std::string what = c.args.size() > 1 ? c.args[c.args.size() - 2] + " " + c.args.back() : "";
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_EQ(r.out, "") << what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << what << ": " << r.err;
  }
}

}  // namespace
