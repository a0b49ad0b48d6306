// The page's texts read into the engines' requests: the values a run gets,
// and every bad text refused with a message quoting it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "honey/form.h"
#include "platform/convert.h"
#include "wild/wilddata.h"

namespace {

TEST(HoneyForm, TextsBecomeTheRequestsValues) {
  SlatherForm s;
  s.tid = "12345";
  s.sid = "54321";
  // The choice is held as the number of the stored group; any group makes lastSlathered true,
  // while -1 below stands for a tree that was not slathered last.
  s.sameTree = static_cast<int>(TreeGroup::Rare);
  s.seed = "0xDEADBEEF";
  s.firstFrame = "7";
  // The bounds are hex texts like the seed; the third value is the evenOnly flag and passes
  // through as it is.
  s.window = {"0x100", "0x2FF", false};
  const SlatherRequest sr = ReadSlather(s);
  EXPECT_EQ(sr.tid, 12345u);
  EXPECT_EQ(sr.sid, 54321u);
  EXPECT_TRUE(sr.stored.lastSlathered);
  EXPECT_EQ(sr.stored.group, TreeGroup::Rare);
  EXPECT_EQ(sr.seed, 0xDEADBEEFu);
  EXPECT_EQ(sr.firstFrame, 7);
  EXPECT_EQ(sr.window.lowMin, 0x100u);
  EXPECT_EQ(sr.window.lowMax, 0x2FFu);
  EXPECT_FALSE(sr.window.evenOnly);
  s.sameTree = -1;
  EXPECT_FALSE(ReadSlather(s).stored.lastSlathered);

  // IVs come in display order (H A B C D S) and go out in storage order.
  HoneyBattleForm b;
  b.lead = CreatureLead::Synchronize;
  b.syncNature = "ようき";
  b.filter.ivMin = {"1", "2", "3", "4", "5", "6"};
  const HoneyBattleRequest br = ReadHoneyBattle(b);
  EXPECT_EQ(br.syncNature, 13);
  // Storage order is H A B S C D, so the 6 typed last for S lands at index 3 and the 4 and 5 for C
  // and D move up one place.
  EXPECT_EQ(br.filter.ivMin, (std::array<int, 6>{1, 2, 3, 6, 4, 5}));
  // The nature text is still ようき here: it counts only under Synchronize, and any leftover text
  // reads as 0 with no lead.
  b.lead = CreatureLead::None;
  EXPECT_EQ(ReadHoneyBattle(b).syncNature, 0);

  // Blanks around the numbers are dropped.
  EXPECT_EQ(ReadChains(" 1, 20 ,40"), (std::vector<int>{1, 20, 40}));
  // The first character is bit 0, so "1101" sets bits 0, 1 and 3: 1 + 2 + 8 = 0xB.
  EXPECT_EQ(ReadGrassRings("1101"), 0xB);
  // A tree is taken by its name or by its number; 20 is the last one, as 21 is refused below.
  EXPECT_EQ(ReadHoneyTree("Route 206"), 2);
  EXPECT_EQ(ReadHoneyTree("20"), 20);
}

// Magnet Pull on a first patch keeps the Steel slots of the location; inside a
// chain it is no lead at all.
TEST(HoneyForm, MagnetPullTakesTheSteelSlotsOfAFirstPatch) {
  PatchCreatureForm f;
  f.location = "222ばんどうろ";
  f.lead = kRadarLeadMagnetPull;
  const PatchCreatureSettings s = ReadPatchCreatures(f).settings;
  ASSERT_TRUE(s.typeLead);
  // Without this an empty slot list would let the loop pass with nothing checked.
  ASSERT_GT(s.typedCount, 0);
  for (int i = 0; i < s.typedCount; ++i) {
    // typedSlots holds indices into landSlots, and the dex found there indexes kSpecies.
    const SpeciesInfo& sp = kSpecies[s.landSlots[s.typedSlots[static_cast<size_t>(i)]].dex];
    EXPECT_TRUE(sp.type1 == kTypeSteel || sp.type2 == kTypeSteel) << sp.name;
  }
  // The lead stays Magnet Pull in the same form, so the chain alone must turn it off.
  f.chainKept = true;
  f.species = "ユキカブリ";
  f.level = "33";
  const PatchCreatureSettings chain = ReadPatchCreatures(f).settings;
  EXPECT_FALSE(chain.typeLead);
  EXPECT_EQ(chain.lead, CreatureLead::None);
  EXPECT_EQ(chain.chain.dex, 459);
  EXPECT_EQ(chain.chain.level, 33);
}

// Each case puts one bad text into a fresh form, so the refusal can be traced to that text.
// Several sit one past the limit: 65536 for a 16-bit ID, 32 for an IV.
TEST(HoneyForm, BadTextsAreRefusedNamingThem) {
  const struct {
    const char* text;
    std::function<void(const std::string&)> read;
  } cases[] = {
      {"0x100000000",
       [](const std::string& t) {
         SlatherForm f;
         f.seed = t;
         ReadSlather(f);
       }},
      {"65536",
       [](const std::string& t) {
         SlatherForm f;
         f.sid = t;
         ReadSlather(f);
       }},
      {"0x10000",
       [](const std::string& t) {
         SlatherForm f;
         f.window.lowMax = t;
         ReadSlather(f);
       }},
      {"32",
       [](const std::string& t) {
         HoneyBattleForm f;
         f.filter.ivMax[5] = t;
         ReadHoneyBattle(f);
       }},
      {"16",
       [](const std::string& t) {
         // Honey levels run from 5 to 15.
         HoneyBattleForm f;
         f.filter.levelMin = t;
         ReadHoneyBattle(f);
       }},
      {"つよい",
       [](const std::string& t) {
         HoneySearchForm f;
         f.syncNature = t;
         ReadHoneySearch(f);
       }},
      {"0",
       [](const std::string& t) {
         HoneySearchForm f;
         f.maxRows = t;
         ReadHoneySearch(f);
       }},
      {"1000",
       [](const std::string& t) {
         RadarPatchesForm f;
         f.chain = t;
         ReadRadarPatches(f);
       }},
      {"どこか",
       [](const std::string& t) {
         PatchCreatureForm f;
         f.location = t;
         ReadPatchCreatures(f);
       }},
      {"だれか",
       [](const std::string& t) {
         PatchCreatureForm f;
         f.chainKept = true;
         f.species = t;
         ReadPatchCreatures(f);
       }},
      {"1,0",
       [](const std::string& t) {
         // The 1 is valid and the 0 is not, yet the message must quote the whole list.
         RadarPlanForm f;
         f.chains = t;
         ReadRadarPlan(f);
       }},
      {"11", [](const std::string& t) { ReadGrassRings(t); }},
      {"21", [](const std::string& t) { ReadHoneyTree(t); }},
  };
  for (const auto& c : cases) {
    try {
      c.read(c.text);
      // Reached only when nothing was thrown; it does not end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << c.text << " was taken";
    } catch (const ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
  }
  // A shiny patch outside a chain does not exist.
  PatchCreatureForm shiny;
  shiny.location = "201ばんどうろ";
  shiny.shiny = true;
  // Only the exception type is checked, as a tick box leaves no text to quote.
  EXPECT_THROW(ReadPatchCreatures(shiny), ConvertError);
}

}  // namespace
