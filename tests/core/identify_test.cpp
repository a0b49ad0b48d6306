/*
 * Checks the search for a creature's current seed from its IVs and nature. MakeCreature runs the
 * generator forward from a known state, and the search must lead back to it; the fast search is
 * also held against a literal scan, order included. The remaining tests fix the text shown to the
 * user and how an unknown method name is treated. Patterns are the numbers 0 to 2, cast to
 * ListPattern.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"

namespace {

// Always eight digits, so 0x1F becomes 0x0000001F; the ten characters and the ending zero fit the
// buffer.
std::string HexSeedText(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

struct Made {
  uint32_t pid, composite;
};

// A creature made forward from x under a pattern of the list page.
Made MakeCreature(uint32_t x, int pattern) {
  cPRNG r(x);
  const uint32_t low = r.Draw();
  const uint32_t high = r.Draw();
  // Pattern 1 loses a draw between the PID and the IVs, pattern 2 between the two IV words.
  if (pattern == 1) r.Skip();
  // Only 15 bits of a draw hold IVs, three of five bits; without the mask the top bit would run
  // into the second word.
  const uint32_t w1 = r.Draw() & 0x7FFF;
  if (pattern == 2) r.Skip();
  const uint32_t w2 = r.Draw() & 0x7FFF;
  return {(high << 16) | low, w1 | (w2 << 15)};
}

}  // namespace

TEST(Identify, CreaturesMadeForwardAreFoundWithTheirCurrentSeed) {
  // Current seed: two draws after the second IV draw, one for "Normal GBA".
  const int advance[3] = {6, 7, 6};
  std::mt19937 rng(17);
  for (int pattern = 0; pattern < 3; ++pattern) {
    for (int n = 0; n < 30; ++n) {
      const uint32_t x = rng();
      const Made c = MakeCreature(x, pattern);
      const IdentifyResult r =
          IdentifyCurrentSeed(c.composite, static_cast<int32_t>(c.pid % 25), static_cast<ListPattern>(pattern));
      // Other seeds can give the same IVs and nature, so the creature is looked for among all
      // candidates, not at the first place.
      bool found = false;
      for (const auto& cand : r.candidates)
        found |= cand.pid == c.pid && cand.currentSeed == Advance(x, advance[pattern]);
      EXPECT_TRUE(found) << pattern << " " << std::hex << x;
      // One line per candidate and a closing rule of 60 dashes, which is there even with no
      // candidate.
      ASSERT_EQ(r.memoLines.size(), r.candidates.size() + 1);
      EXPECT_EQ(r.memoLines.back(), std::string(60, '-'));
      // The seed is offered for the list only when it is the sole candidate; with more, a message
      // takes its place.
      if (r.candidates.size() == 1) {
        EXPECT_EQ(r.listSeedText, HexSeedText(Advance(x, advance[pattern])));
      }
      if (r.candidates.size() >= 2) {
        EXPECT_EQ(r.listSeedText, "個補が二つ以上ある");
      }
    }
  }
}

TEST(Identify, FastEqualsTheScanIncludingOrder) {
  std::mt19937 rng(23);
  for (int n = 0; n < 60; ++n) {
    // The first round uses composite 0, all IVs zero, which random draws would hardly meet.
    const uint32_t composite = n == 0 ? 0 : rng() & 0x3FFFFFFF;
    for (int pattern = 0; pattern < 3; ++pattern) {
      // -1 stands for no nature selected; both searches have to agree on that as well.
      for (int32_t nature : {-1, 0, static_cast<int32_t>(rng() % 25)}) {
        const auto want = IdentifyCandidatesLiteral(composite, nature, static_cast<ListPattern>(pattern));
        const auto got = IdentifyCurrentSeed(composite, nature, static_cast<ListPattern>(pattern)).candidates;
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_EQ(got[i].currentSeed, want[i].currentSeed);
          EXPECT_EQ(got[i].pid, want[i].pid);
        }
      }
    }
  }
}

TEST(Identify, LinesAndEditedMethodText) {
  EXPECT_EQ(IdentifyHeaderLine(0x3FFFFFFF, 0), "IVs 3fffffff , 00");
  // The nature is printed in hex with at least two digits, so -1 shows as all 32 bits set.
  EXPECT_EQ(IdentifyHeaderLine(0x3FFFFFFF, -1), "IVs 3fffffff , FFFFFFFF");
  const Made c = MakeCreature(0xCAFEBABE, 0);
  const IdentifyResult r =
      IdentifyCurrentSeed(c.composite, static_cast<int32_t>(c.pid % 25), ListPattern::NormalDPorGBA);
  ASSERT_FALSE(r.candidates.empty());
  char want[160];
  // The ability is shown counted from 1, the low bit of the PID plus one, and the gender value as
  // the plain low byte.
  std::snprintf(want, sizeof want, "候補1 = 0x%08X , PID = 0x%08X %s, 特性値 = %u 性別値 = %u",
                r.candidates[0].currentSeed, r.candidates[0].pid, kNatureNames[r.candidates[0].pid % 25],
                (r.candidates[0].pid & 1) + 1, r.candidates[0].pid & 0xFF);
  EXPECT_EQ(r.memoLines[0], want);
  // An edited selector text runs the first layout; the setting keeps its value.
  ListMethodSettingRecord setting;
  // Gives the setting a known state first, so that the unknown name further down has something to
  // leave unchanged.
  ListMethodChange("Normal GBA", setting);
  const IdentifyResult e =
      IdentifyCurrentSeed(c.composite, static_cast<int32_t>(c.pid % 25), IdentifyPatternFor("何か"));
  EXPECT_EQ(e.candidates.size(), r.candidates.size());
  ListMethodChange("何か", setting);
  // The value is still the one from "Normal GBA"; a known name, as in the next call, does replace
  // the setting.
  EXPECT_EQ(setting.iv2Extra, 1);
  EXPECT_FALSE(setting.dpRules);
  ListMethodChange("Normal D/P or GBA", setting);
  EXPECT_TRUE(setting.dpRules);
}

TEST(Identify, NoNatureSelectedFindsNothing) {
  const IdentifyResult r = IdentifyCurrentSeed(0, -1, ListPattern::NormalDPorGBA);
  EXPECT_TRUE(r.candidates.empty());
  EXPECT_EQ(r.listSeedText, "見つからない");
  // Without a candidate there is no seed to pass on, so the flag stays off.
  EXPECT_FALSE(r.setOtherSeeds);
}
