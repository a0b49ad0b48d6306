#include "core/species.h"

#include <gtest/gtest.h>

#include "core/values.h"

TEST(Species, FactsOfKnownSpecies) {
  struct Case {
    int dex;
    const char* ja;
    const char* en;
    uint8_t ratio;
    uint8_t base[6];  // games' order
  };
  const Case cases[] = {
      {25, "ピカチュウ", "Pikachu", 127, {35, 55, 30, 90, 50, 40}},  // the values before later generations
      {292, "ヌケニン", "Shedinja", 255, {1, 90, 45, 40, 30, 30}},
      {29, "ニドラン♀", "Nidoran♀", 254, {55, 47, 52, 41, 40, 40}},
      {487, "ギラティナ", "Giratina", 255, {150, 100, 120, 90, 100, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.en);
    EXPECT_STREQ(kSpeciesFacts[c.dex].nameJa, c.ja);
    EXPECT_EQ(DexOfName(c.ja), c.dex);
    EXPECT_EQ(kSpeciesFacts[c.dex].genderRatio, c.ratio);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(BaseStatsOf(c.dex, 0)[s], c.base[s]) << s;
  }
  EXPECT_EQ(DexOfName("mr. mime"), 122);
  EXPECT_EQ(DexOfName("けつばん"), 0);
  EXPECT_EQ(DexOfName(""), 0);
}

TEST(Species, FormsHaveTheirOwnStatsAndOthersFallBack) {
  EXPECT_EQ(BaseStatsOf(386, 3)[3], 180);               // Deoxys speed form's Speed
  EXPECT_EQ(BaseStatsOf(487, 1)[1], 120);               // Giratina origin's Attack
  EXPECT_EQ(BaseStatsOf(201, 5), BaseStatsOf(201, 0));  // Unown letters share one row
}

TEST(Species, NaturesRaiseQuotientAndLowerRemainder) {
  // nature n raises stat n / 5 and lowers n % 5, counted Attack, Defense,
  // Speed, Sp. Attack, Sp. Defense; equal means neutral.
  for (int n = 0; n < 25; ++n) {
    SCOPED_TRACE(n);
    if (n / 5 == n % 5) {
      EXPECT_EQ(kNatureFacts[n].plus, -1);
      EXPECT_EQ(kNatureFacts[n].minus, -1);
    } else {
      EXPECT_EQ(kNatureFacts[n].plus, 1 + n / 5);
      EXPECT_EQ(kNatureFacts[n].minus, 1 + n % 5);
    }
  }
}

TEST(Species, CharacteristicStartsFromPidModSix) {
  const uint32_t all31[6] = {31, 31, 31, 31, 31, 31};
  EXPECT_EQ(CharacteristicStat(all31, 3), 3);
  EXPECT_STREQ(kCharacteristicEn[CharacteristicStat(all31, 3)][31 % 5], "Alert to sounds.");
  const uint32_t tie[6] = {20, 30, 5, 30, 1, 2};  // Attack and Speed tie
  EXPECT_EQ(CharacteristicStat(tie, 0), 1);
  EXPECT_EQ(CharacteristicStat(tie, 2), 3);
  EXPECT_EQ(CharacteristicStat(tie, 4), 1);  // 4, 5, 0, 1: Attack is reached first
}

TEST(Species, GenderFromRatioByte) {
  EXPECT_EQ(GenderOf(127, 0x126), Gender::Female);  // 0x26 < 127
  EXPECT_EQ(GenderOf(127, 0x7F), Gender::Male);     // equal is male
  EXPECT_EQ(GenderOf(31, 0x1E), Gender::Female);
  EXPECT_EQ(GenderOf(255, 0), Gender::Genderless);
  EXPECT_EQ(GenderOf(254, 0xFF), Gender::Female);
  EXPECT_EQ(GenderOf(0, 0), Gender::Male);
  EXPECT_FALSE(HasRandomGender(254));
  EXPECT_TRUE(HasRandomGender(31));
}
