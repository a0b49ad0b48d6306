#include <gtest/gtest.h>

#include "core/values.h"

TEST(Values, PidReads) {
  struct Row {
    uint32_t pid, nature, ability, gender;
    const char* name;
  };
  const Row rows[] = {{0, 0, 0, 0, "がんばりや"}, {0xFFFFFFFF, 20, 1, 255, "おだやか"}, {13, 13, 1, 13, "ようき"}};
  for (const Row& r : rows) {
    cPID p(r.pid);
    EXPECT_EQ(p.Nature(), r.nature);
    EXPECT_EQ(p.Ability(), r.ability);
    EXPECT_EQ(p.Gender(), r.gender);
    EXPECT_EQ(NatureText(r.pid, 1), r.name);
  }
  EXPECT_EQ(NatureText(0, 0), "00(がんばりや)");
  EXPECT_EQ(NatureText(13, 0), "0D(ようき)");
  EXPECT_EQ(AbilityText(0), "特性１");
  EXPECT_EQ(AbilityText(3), "特性２");
}

TEST(Values, Shininess) {
  EXPECT_TRUE(cPID(0x00070000).IsShiny(0, 0));
  EXPECT_FALSE(cPID(0x00080000).IsShiny(0, 0));
  EXPECT_TRUE(cPID(0x12345678 ^ 0x0).IsShiny(0x1234, 0x5678 ^ 3));
  EXPECT_EQ(ShinyMarkText(5, 0), ",★5");
  EXPECT_EQ(ShinyMarkText(8, 0), " ");
  EXPECT_EQ(ShinyMarkText(0x00010001, 0), ",★0");
}

TEST(Values, IvsAndHiddenPower) {
  cIVs all31(0x3FFFFFFF);
  EXPECT_EQ(all31.Text(), "31,31,31,31,31,31");
  EXPECT_EQ(all31.HiddenPowerTypeName(), std::string("あく"));
  EXPECT_EQ(all31.HiddenPowerPower(), 70);
  cIVs zero(0);
  EXPECT_EQ(zero.HiddenPowerTypeName(), std::string("かくとう"));
  EXPECT_EQ(zero.HiddenPowerPower(), 30);
  const int32_t hp30[6] = {30, 31, 31, 31, 31, 31};
  cIVs d(cIVs::Pack(hp30));
  EXPECT_EQ(d.HiddenPowerType(), 14);
  EXPECT_EQ(d.HiddenPowerPower(), 70);
  // Speed is stored fourth but shown last.
  EXPECT_EQ(cIVs(5u << 15).Text(), "00,00,00,00,00,05");
  // Pack adds, so 32 carries into the next stat.
  const int32_t over[6] = {32, 0, 0, 0, 0, 0};
  EXPECT_EQ(cIVs(cIVs::Pack(over)).Text(), "00,01,00,00,00,00");
  // The record of a run's current IVs gives the same Hidden Power.
  CurrentIVsRecord current;
  for (int i = 0; i < 6; ++i) current.ivs[i] = hp30[i];
  const strMezapa m = ComputeHiddenPower(current.ivs);
  EXPECT_EQ(m.typeName, "ドラゴン");
  EXPECT_EQ(m.power, 70);
}

TEST(Values, PidFromSeeds) {
  EXPECT_EQ(PIDFromSeeds(0x12345678, 0x9ABCDEF0), 0x9ABC1234u);
  EXPECT_EQ(PIDFromTwinSeeds(0x12345678, 0x9ABCDEF0), 0x1ABC9234u);
  EXPECT_EQ(IVCompositeFromDraws(0xFFFF, 0x8001), 0x7FFFu | (1u << 15));
}
