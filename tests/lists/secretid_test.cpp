/*
 * Checks the step from a trainer ID and a PID to the lowest of the eight neighbouring secret IDs
 * that make the PID shiny. Fixed answers cover the arithmetic and the memo text; then 200 random
 * pairs are held against IsShinyPID, inside the range and just outside both ends.
 */
#include "lists/secretid.h"

#include <gtest/gtest.h>

#include <random>

#include "core/values.h"

TEST(ComputeSecretIdRange, KnownAnswers) {
  EXPECT_EQ(ComputeSecretIdRange(0, 0x00000000), 0u);
  // 0x1234 ^ 0x5678 = 0x444C; 12345 ^ 0x444C = 0x7475 = 29813, low bits cleared.
  EXPECT_EQ(ComputeSecretIdRange(12345, 0x12345678), 29808u);
  EXPECT_EQ(SecretIdMemoLine(0), "計算終わり 裏IDは 00000～00007 （この範囲ならどの値を使っても同じです。）");
  EXPECT_EQ(SecretIdMemoLine(29808), "計算終わり 裏IDは 29808～29815 （この範囲ならどの値を使っても同じです。）");
  // A trainer ID above 65535 gives a range above it, in the same format.
  EXPECT_EQ(SecretIdMemoLine(ComputeSecretIdRange(70000, 0)),
            "計算終わり 裏IDは 70000～70007 （この範囲ならどの値を使っても同じです。）");
}

TEST(ComputeSecretIdRange, TheRangeIsExactlyTheSecretIdsThatMakeThePidShiny) {
  std::mt19937 rng(7);
  for (int k = 0; k < 200; ++k) {
    const uint32_t pid = rng();
    const uint32_t tid = rng() & 0xFFFF;
    const uint32_t lo = ComputeSecretIdRange(tid, pid);
    EXPECT_EQ(lo % 8, 0u);
    for (uint32_t sid = lo; sid <= lo + 7; ++sid) EXPECT_TRUE(IsShinyPID(pid, tid, sid)) << pid << " " << tid;
    // At 0 there is no lower neighbour, and the unsigned lo - 1 would wrap to 4294967295.
    if (lo > 0) {
      EXPECT_FALSE(IsShinyPID(pid, tid, lo - 1));
    }
    EXPECT_FALSE(IsShinyPID(pid, tid, lo + 8));
  }
}
