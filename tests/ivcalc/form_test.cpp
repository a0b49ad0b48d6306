// The page's reader: species entries with their forms, lines of stats in
// display order, the optional fields and the messages naming a bad text.
#include <gtest/gtest.h>

#include <cstring>

#include "core/species.h"
#include "ivcalc/form.h"
#include "platform/convert.h"

namespace {

// Piplup at level 5, stats in display order (H A B C D S).
IvCalcForm Piplup() {
  // A form that reads without error; EVs, characteristic and hidden power keep their defaults for
  // the tests to fill.
  IvCalcForm f;
  f.species = "ポッチャマ";
  f.nature = 3;
  IvStatLineForm line;
  line.level = "5";
  line.stats = {"21", "12", "10", "9", "11", "10"};
  f.lines = {line};
  return f;
}

TEST(IvCalcForm, EveryEntryNamesItsSpeciesAndFormStats) {
  int forms = 0;
  for (const std::string& name : SpeciesEntryNames()) {
    const auto e = SpeciesOfEntry(name);
    ASSERT_TRUE(e) << name;
    if (e->form == 0) {
      EXPECT_EQ(name, kSpeciesFacts[e->dex].nameJa);
      continue;
    }
    ++forms;
    // A form entry follows its species and has stats of its own.
    EXPECT_EQ(name.rfind(kSpeciesFacts[e->dex].nameJa, 0), 0u) << name;
    EXPECT_NE(std::memcmp(BaseStatsOf(e->dex, e->form), BaseStatsOf(e->dex, 0), 6), 0) << name;
  }
  EXPECT_EQ(forms, kFormStatsCount);
  // The form entries were just counted as kFormStatsCount, so this leaves exactly kDexCount - 1
  // plain species entries.
  EXPECT_EQ(SpeciesEntryNames().size(), static_cast<size_t>(kDexCount - 1 + kFormStatsCount));
  const auto deoxys = SpeciesOfEntry("デオキシス(スピードフォルム)");
  ASSERT_TRUE(deoxys);
  EXPECT_EQ(deoxys->dex, 386);
  EXPECT_EQ(deoxys->form, 3);
  // Surrounding spaces, lower case and the English name are accepted, but the cut-off name below
  // is not.
  EXPECT_EQ(SpeciesOfEntry(" piplup ")->dex, 393);
  EXPECT_FALSE(SpeciesOfEntry("ポッチャ"));
}

TEST(IvCalcForm, LinesAreReadInTheGamesOrderAndEmptyOnesLeftOut) {
  IvCalcForm f = Piplup();
  // The 252 stands sixth in display order, which is Speed, and must come out at index 3; empty
  // texts read as 0.
  f.lines[0].evs = {"", "4", "", "", "", "252"};
  IvStatLineForm blank;
  IvStatLineForm second;
  second.level = "7";
  second.stats = {"26", "15", "12", "11", "13", "12"};
  // Placed between two filled lines, the blank one must drop out without ending the read, so
  // second lands at index 1.
  f.lines.push_back(blank);
  f.lines.push_back(second);
  f.characteristic = 7;
  f.hpPower = " 70 ";
  const IvCalcRequest rq = ReadIvCalcForm(f);
  EXPECT_EQ(rq.dex, 393);
  EXPECT_EQ(rq.nature, 3);
  ASSERT_EQ(rq.lines.size(), 2u);
  const int stats[6] = {21, 12, 10, 10, 9, 11};  // Speed moved to the games' fourth place
  const int evs[6] = {0, 4, 0, 252, 0, 0};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(rq.lines[0].stats[s], stats[s]) << s;
    EXPECT_EQ(rq.lines[0].evs[s], evs[s]) << s;
  }
  EXPECT_EQ(rq.lines[1].level, 7);
  EXPECT_EQ(rq.lines[1].stats[3], 12);
  EXPECT_EQ(rq.characteristic, 7);
  // A power given alone must not bring a type with it.
  EXPECT_FALSE(rq.hiddenPowerType);
  EXPECT_EQ(rq.hiddenPowerPower, 70);
}

TEST(IvCalcForm, BadFieldsAreNamedByTheirText) {
  struct Case {
    const char* what;
    void (*spoil)(IvCalcForm&);
    // The quotes are part of the searched text, so an empty field is found as ''. A line without
    // stats has no single bad text, so its message is found by the word for stats.
    const char* named;
  } cases[] = {
      {"species", [](IvCalcForm& f) { f.species = "ポッチャ"; }, "'ポッチャ'"},
      {"level", [](IvCalcForm& f) { f.lines[0].level = "101"; }, "'101'"},
      {"empty level", [](IvCalcForm& f) { f.lines[0].level = ""; }, "''"},
      {"stat", [](IvCalcForm& f) { f.lines[0].stats[2] = "1o"; }, "'1o'"},
      {"empty stat", [](IvCalcForm& f) { f.lines[0].stats[4] = ""; }, "''"},
      {"ev", [](IvCalcForm& f) { f.lines[0].evs[0] = "256"; }, "'256'"},
      {"power", [](IvCalcForm& f) { f.hpPower = "29"; }, "'29'"},
      {"no stats", [](IvCalcForm& f) { f.lines[0].stats = {}; }, "能力値"},
  };
  for (const Case& c : cases) {
    IvCalcForm f = Piplup();
    // The rest of the line stays filled, so an empty level is an error here, while a wholly blank
    // line is skipped.
    c.spoil(f);
    try {
      ReadIvCalcForm(f);
      // Reached only when nothing was thrown; an exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << c.what << " was read";
    } catch (const ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(IvCalcForm, IdentificationTakesTheNatureSpeciesAndChosenPatterns) {
  const IvCalcRequest calc = ReadIvCalcForm(Piplup());
  IvNarrowing n;
  // Bit 20 alone allows Attack only the IV 20; the set must reach the request unchanged.
  n.sets[1] = 1u << 20;
  n.hiddenPowerType = 4;
  IvIdentifyForm f;
  // The flags choose patterns by position: the first is off, so the request lists those of the
  // second and third, in that order.
  f.patterns = {false, true, true};
  f.tid = "12345";
  f.sid = "54321";
  f.limit = "50";
  const IdentifyRangesRequest rq = ReadIvIdentify(f, calc, n);
  EXPECT_EQ(rq.nature, 3);
  EXPECT_EQ(rq.genderRatio, kSpeciesFacts[393].genderRatio);
  EXPECT_EQ(rq.patterns, (std::vector<ListPattern>{ListPattern::NonEventDPorGBA, ListPattern::NormalGBA}));
  EXPECT_EQ(rq.ivs.sets[1], 1u << 20);
  EXPECT_EQ(rq.ivs.hiddenPowerType, 4);
  EXPECT_EQ(rq.tid, 12345);
  EXPECT_EQ(rq.sid, 54321);
  EXPECT_EQ(rq.limit, 50u);

  // 65536 is one past what 16 bits hold, and a limit of 0 is refused instead of meaning no limit.
  for (const auto& [spoil, named] : std::initializer_list<std::pair<void (*)(IvIdentifyForm&), const char*>>{
           {[](IvIdentifyForm& g) {
              g.patterns = {false, false, false};
            },
            "パターン"},
           {[](IvIdentifyForm& g) { g.tid = "65536"; }, "'65536'"},
           {[](IvIdentifyForm& g) { g.sid = "x"; }, "'x'"},
           {[](IvIdentifyForm& g) { g.limit = "0"; }, "'0'"}}) {
    IvIdentifyForm g;
    spoil(g);
    try {
      ReadIvIdentify(g, calc, n);
      ADD_FAILURE() << named;
    } catch (const ConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
