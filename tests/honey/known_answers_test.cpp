// Known answers: rows a peer generator printed for the same seeds (the data
// sheets checked 1,029 honey and 2,010 radar rows of them against the game
// code); a few of each kind, with the advance, level, PID and IVs.
#include <gtest/gtest.h>

#include <string>

#include "core/prng.h"
#include "honey/honey.h"
#include "honey/honeycommon.h"
#include "honey/radar.h"

namespace {

struct KnownRow {
  uint32_t advance;
  int level;
  uint32_t pid;
  const char* ivs;  // H-A-B-C-D-S
};

// Seed 0, TID 12345, SID 54321, Munchlax, a female Cute Charm lead.
TEST(KnownAnswers, HoneyBattleWithACuteCharmLead) {
  const KnownRow rows[] = {
      {0, 5, 0x0000003A, "16-13-12-18-3-2"},   {1, 15, 0x67DBAFC5, "19-1-31-25-27-12"},
      {2, 8, 0xDFC5706A, "4-20-14-0-25-20"},   {17, 11, 0x6E031C49, "10-13-12-20-10-9"},
      {19, 9, 0x60A1E414, "11-25-10-25-3-24"}, {21, 13, 0x47441306, "18-23-21-4-0-12"},
  };
  for (const KnownRow& k : rows) {
    const HoneyBattle b = HoneyBattleAt(JumpAhead(0, k.advance), 446, CreatureLead::CuteCharmFemale, 0, 12345, 54321);
    EXPECT_EQ(b.level, k.level) << k.advance;
    EXPECT_EQ(b.pid, k.pid) << k.advance;
    EXPECT_EQ(IvsText(b.ivs), k.ivs) << k.advance;
    EXPECT_STREQ(HoneyItemName(b.dex, b.item), "たべのこし");
  }
}

// Seed 0xD6140374, TID 39259, SID 25081, a shiny patch of a Snover chain, a
// Synchronize lead of a Jolly nature.
TEST(KnownAnswers, ShinyPatchWithASynchronizeLead) {
  const KnownRow rows[] = {
      {0, 33, 0x904968E8, "3-1-23-12-4-1"},   {1, 33, 0x432BBB8C, "21-1-16-3-25-22"},
      {2, 33, 0x2CC2D467, "4-6-11-23-18-20"}, {7, 33, 0xCF6837CA, "23-28-8-2-7-9"},
      {74, 33, 0xE6A51E07, "3-30-5-6-9-19"},  {92, 33, 0xA37C5BDF, "0-0-0-11-26-30"},
  };
  PatchCreatureSettings s;
  s.chainKept = true;
  s.shiny = true;
  s.chain = {459, 33, {"", "とけないこおり"}};
  s.lead = CreatureLead::Synchronize;
  s.syncNature = 13;  // Jolly
  s.tid = 39259;
  s.sid = 25081;
  for (const KnownRow& k : rows) {
    const PatchCreature c = PatchCreatureAt(JumpAhead(0xD6140374, k.advance), s);
    EXPECT_EQ(c.pid, k.pid) << k.advance;
    EXPECT_EQ(IvsText(c.ivs), k.ivs) << k.advance;
    EXPECT_TRUE(c.shiny);
  }
  EXPECT_STREQ(PatchCreatureAt(JumpAhead(0xD6140374, 74), s).itemName, "とけないこおり");
}

}  // namespace
