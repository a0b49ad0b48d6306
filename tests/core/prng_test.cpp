#include <gtest/gtest.h>

#include <random>

#include "core/prng.h"

TEST(Generator, KnownSteps) {
  struct Row {
    uint32_t seed, next;
  };
  const Row rows[] = {{0, 0x00006073}, {0x1B7B763C, 0xFFFFFFFF}, {0x12345678, 0x0B71C18B}, {0x92345678, 0x8B71C18B}};
  for (const Row& r : rows) {
    EXPECT_EQ(NextSeed(r.seed), r.next);
    EXPECT_EQ(PrevSeed(r.next), r.seed);
  }
  EXPECT_EQ(PrevSeed(0), 0x0A3561A1u);
  std::mt19937 rng(1);
  for (int i = 0; i < 1000; ++i) {
    uint32_t s = rng();
    EXPECT_EQ(PrevSeed(NextSeed(s)), s);
    EXPECT_EQ(NextSeed(PrevSeed(s)), s);
  }
}

TEST(Generator, JumpAheadIsTheStepsTaken) {
  std::mt19937 rng(2);
  for (uint32_t n : {0u, 1u, 2u, 7u, 1000u, 65537u}) {
    const uint32_t s = rng();
    EXPECT_EQ(JumpAhead(s, n), Advance(s, static_cast<int>(n))) << n;
    EXPECT_EQ(JumpAhead(s, 0u - n), Retreat(s, static_cast<int>(n))) << n;
  }
  // The period: 2^32 steps come back to the seed.
  EXPECT_EQ(JumpAhead(JumpAhead(0x12345678, 0x80000000u), 0x80000000u), 0x12345678u);
}

TEST(Generator, FirstDrawsFromZero) {
  cPRNG r(0);
  const uint32_t want[6] = {0x0000, 0xE97E, 0x5271, 0x31B0, 0x8E42, 0xE2CC};
  for (uint32_t w : want) EXPECT_EQ(r.Draw(), w);
  EXPECT_EQ(r.drawCount, 6);
  r = cPRNG(5);
  EXPECT_EQ(r.drawCount, 0);
}

// A seed whose next draw is exactly d (low bits zero).
static uint32_t SeedBeforeDraw(uint32_t d) { return PrevSeed(d << 16); }

TEST(Generator, DrawNatureAndPid) {
  {  // 255: one draw / 0x0A3E, never above 24
    cPRNG r(SeedBeforeDraw(0xFFFF));
    EXPECT_EQ(r.DrawNature(255), 24u);
    EXPECT_EQ(r.drawCount, 1);
  }
  {  // synchronize succeeds below 0x8000 with one draw
    cPRNG r(SeedBeforeDraw(0x7FFF));
    EXPECT_EQ(r.DrawNature(13), 13u);
    EXPECT_EQ(r.drawCount, 1);
  }
  {  // at 0x8000 it draws again
    const uint32_t s = SeedBeforeDraw(0x8000);
    cPRNG r(s);
    const uint32_t second = DrawOf(Advance(s, 2));
    EXPECT_EQ(r.DrawNature(13), second / 0x0A3E);
    EXPECT_EQ(r.drawCount, 2);
  }
  {
    cPRNG r(7);
    EXPECT_EQ(r.DrawNature(254), 254u);
    EXPECT_EQ(r.drawCount, 0);
  }
  {  // 254 skips, then low and high
    cPRNG r(0);
    EXPECT_EQ(r.DrawPID(254, 1), (0x5271u << 16) | 0xE97Eu);
    EXPECT_EQ(r.drawCount, 3);
  }
  {  // a nature: pairs until the PID has it
    cPRNG r(0x12345678);
    const uint32_t pid = r.DrawPID(13, 99);
    EXPECT_EQ(pid % 25, 13u);
    EXPECT_EQ(r.drawCount % 2, 0);
    cPRNG check(0x12345678);
    for (int i = 0; i < r.drawCount - 2; ++i) check.Skip();
    const uint32_t low = check.Draw();
    EXPECT_EQ(pid, (check.Draw() << 16) | low);
  }
}

TEST(Generator, SlotBands) {
  struct Row {
    uint32_t draw, land, water;
  };
  const Row rows[] = {{0, 0, 0},        {0xFFFF, 11, 4},        {19 * 656 + 655, 0, 0},
                      {20 * 656, 1, 0}, {59 * 656 + 655, 3, 0}, {60 * 656, 4, 1},
                      {89 * 656, 7, 1}, {90 * 656, 8, 2},       {94 * 656, 9, 2},
                      {95 * 656, 9, 3}, {98 * 656, 10, 3},      {99 * 656, 11, 4}};
  for (const Row& r : rows) {
    EXPECT_EQ(LandSlotOf(r.draw), r.land) << r.draw;
    EXPECT_EQ(WaterSlotOf(r.draw), r.water) << r.draw;
    cPRNG g(SeedBeforeDraw(r.draw));
    EXPECT_EQ(g.DrawLandSlot(), r.land);
  }
}

TEST(Generator, SeedsFromIvsKnownAnswers) {
  uint32_t out[100];
  ASSERT_EQ(SeedsFromIVs(0x3FFFFFFF, out), 6);
  const uint32_t want[6] = {0x6937CFE6, 0xE937CFE6, 0x68501323, 0xE8501323, 0xF942BA62, 0x7942BA62};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], want[i]) << i;
  ASSERT_EQ(SeedsFromIVs(0, out), 6);
  EXPECT_EQ(out[0], 0x0B1D1E64u);
  EXPECT_EQ(out[1], 0x8B1D1E64u);
}

TEST(Generator, FindTimeSeedBefore) {
  EXPECT_EQ(FindTimeSeedBefore(0x05000100, 0, 0xFFFF, 0, false), "  見つかりませんでした  ");
  // The seed itself passes at i = 0.
  EXPECT_EQ(FindTimeSeedBefore(0xAB170100, 0x100, 0x100, 10, false), "      0回前の0xAB170100 ");
  // Its hour byte 0x18 fails; the seed one step back passes, but only when odd
  // distances are allowed.
  const uint32_t good = 0x12030200;
  const uint32_t start = NextSeed(good);
  if (((start >> 16) & 0xFF) > 23) {
    EXPECT_EQ(FindTimeSeedBefore(start, 0x200, 0x200, 5, false), "      1回前の0x12030200 ");
    EXPECT_EQ(FindTimeSeedBefore(start, 0x200, 0x200, 5, true), "  見つかりませんでした  ");
  }
  // Whatever it reports lies the reported number of steps back and passes.
  std::mt19937 rng(3);
  for (int n = 0; n < 50; ++n) {
    const uint32_t s = rng();
    const std::string r = FindTimeSeedBefore(s, 0x200, 0x1200, 2000, true);
    if (r.find("回前") == std::string::npos) continue;
    const int i = std::stoi(r);
    EXPECT_EQ(i % 2, 0);
    const uint32_t found = Retreat(s, i);
    EXPECT_LE((found >> 16) & 0xFF, 23u);
    EXPECT_GE(found & 0xFFFF, 0x200u);
    EXPECT_LE(found & 0xFFFF, 0x1200u);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", found);
    EXPECT_NE(r.find(hex), std::string::npos);
  }
}
