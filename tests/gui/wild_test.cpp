/*
 * Drives the wild encounter page through its widgets and compares its list with rows that ListWild
 * gives for an equivalent request. Choices in the combo boxes depend on each other, so version and
 * kind are set before the location. List and search run in the background, and the tests wait for
 * each button's caption to return to its resting text before reading results. Further tests cover
 * stopping, the row limit, hand-overs to the time page and the list, trainer profiles, and the
 * inputs that are written when form_ is destroyed and read when it is built again.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTabWidget>
#include <cstdio>

#include "app/settings.h"
#include "core/prng.h"
#include "core/values.h"
#include "fixture.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/inifile.h"
#include "platform/qt/resulttable.h"
#include "wild/gui/wildpage.h"
#include "wild/wild.h"

namespace {

// Fixture for the wild page: it picks combo entries by caption, and holds one fishing set-up both
// as clicks on the page and as an engine request.
class WildTest : public TabbedPageTest {
 protected:
  // Opens the wild page by its index 5, so the number has to follow if the tabs are rearranged.
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    W<QTabWidget>("page")->setCurrentIndex(5);
  }
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    // findText gives -1 for a caption that is not offered. The assertion leaves only this helper:
    // the test is marked as failed but goes on with the old choice, so later failures may stem
    // from this one.
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  void Check(const char* box, bool on) { W<QCheckBox>(box)->setChecked(on); }
  // Pearl, good rod on Route 203, Synchronize ようき.
  void ChooseFishing() {
    // Version and kind come first because they decide which locations the next combo offers.
    Choose("WildVersion", "パール");
    Choose("WildKind", "いいつりざお");
    Choose("WildLocation", "203ばんどうろ");
    Choose("WildLead", "シンクロ");
    Choose("WildSyncNature", "ようき");
  }
  // The engine's side of ChooseFishing: bank 142 and nature 13 are the numbers for the location
  // and nature picked there by caption. Change one of the two functions and the other has to
  // follow, or the comparisons fail.
  WildListRequest FishingRequest(uint32_t seed, int64_t first, int64_t count) {
    WildListRequest r;
    r.encounter.version = WildVersion::Pearl;
    r.encounter.bank = 142;
    r.encounter.kind = EncounterKind::GoodRod;
    r.lead = Lead::Synchronize;
    r.syncNature = 13;
    r.seed = seed;
    r.firstFrame = first;
    r.frameCount = count;
    return r;
  }
  // Runs the list in the calling thread and gathers its batches in order. The callback writes to a
  // local vector, so it relies on the batches being delivered before ListWild returns.
  static std::vector<WildRow> Collect(const WildListRequest& r) {
    std::vector<WildRow> rows;
    RunProgress c;
    ListWild(r, c, [&rows](std::vector<WildRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    return rows;
  }
};

TEST_F(WildTest, ListShowsTheEngineRowsFiltersAndSaves) {
  ChooseFishing();
  Type("WildSeed", "0x0BADF00D");
  Type("WildFirst", "10");
  Type("WildCount", "300");
  Click("WildListRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示"; }));
  const std::vector<WildRow> want = Collect(FishingRequest(0x0BADF00D, 10, 300));
  std::vector<std::string> lines;
  for (const WildRow& r : want) lines.push_back(TsvLine(WildListColumns(), r));
  EXPECT_EQ(ViewLines("WildListTable"), lines);
  EXPECT_EQ(W<QProgressBar>("WildListProgress")->value(), 1000);
  // Without a filter each of the 300 frames gives one row, so the count equals WildCount.
  EXPECT_EQ(Txt("WildListStatus"), "300件");

  // Bites only, of one nature.
  Choose("WildBite", "釣れたときだけ");
  Choose("WildNature", "ようき");
  Click("WildListRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示"; }));
  // The same request as before with the two filters added, matching the two combos changed on the
  // page.
  WildListRequest r = FishingRequest(0x0BADF00D, 10, 300);
  r.filter.bite = BiteChoice::BitesOnly;
  r.filter.nature = 13;
  lines.clear();
  for (const WildRow& row : Collect(r)) lines.push_back(TsvLine(WildListColumns(), row));
  // Two empty lists would compare equal, so the filters must leave at least one row for the next
  // check to mean something.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(ViewLines("WildListTable"), lines);

  desktop_.SetNextSavePath("wild.csv");
  Click("WildListCsv");
  ASSERT_EQ(desktop_.saveDialogs.size(), 1u);
  EXPECT_EQ(desktop_.saveDialogs[0].suggestedName, "野生の出現.csv");
  EXPECT_EQ(desktop_.saveDialogs[0].folder, "output");  // where the other output files go
  EXPECT_NE(ReadFile("wild.csv").find(cp932::FromUtf8("ようき")), std::string::npos);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WildTest, EnumCombosCarryTheirValuesAndTheListTakesThem) {
  // Checks that a combo's captions stand in the order of the name array and that each item's data
  // is its own index. The page can then turn the data straight into the enum, provided that names
  // and enum values keep the same order.
  const auto expectItems = [&](const char* combo, const auto& captions) {
    QComboBox* c = W<QComboBox>(combo);
    // The equal count also keeps the loop from indexing past the end of captions.
    ASSERT_EQ(c->count(), static_cast<int>(captions.size())) << combo;
    for (int i = 0; i < c->count(); ++i) {
      EXPECT_EQ(c->itemText(i).toStdString(), captions[static_cast<size_t>(i)]) << combo;
      EXPECT_EQ(c->itemData(i).toInt(), i) << combo;
    }
  };
  expectItems("WildVersion", kVersionNames);
  expectItems("WildKind", kKindNames);
  expectItems("WildTime", kTimeNames);
  expectItems("WildGba", kGbaNames);
  expectItems("WildBite", kBiteNames);
  expectItems("WildLead", kWildLeadNames);

  // Night, Emerald in the slot, only the slots those replace.
  Choose("WildVersion", "ダイヤモンド");
  Choose("WildKind", "草むら");
  Choose("WildLocation", "201ばんどうろ");
  Choose("WildTime", "夜");
  Choose("WildGba", "エメラルド");
  for (int k = 0; k < 12; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "WildSlot%02d", k);
    // Leaves on slots 2, 3, 8 and 9 of the twelve, numbered 00 to 11. A time of day or cartridge
    // that did not reach the engine would then show up in the rows instead of being lost among
    // unaffected slots.
    Check(name, k == 2 || k == 3 || k == 8 || k == 9);
  }
  Type("WildSeed", "0x12345678");
  Type("WildFirst", "0");
  Type("WildCount", "400");
  Click("WildListRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示"; }));
  WildListRequest r;
  r.encounter.version = WildVersion::Diamond;
  r.encounter.bank = FindLocation("201ばんどうろ", WildVersion::Diamond, EncounterKind::Grass);
  r.encounter.timeOfDay = TimeOfDay::Night;
  r.encounter.gba = GbaCart::Emerald;
  // All slots are switched off first, so that exactly the four ticked on the page remain in the
  // request.
  r.filter.slotOn.fill(false);
  for (size_t k : {2u, 3u, 8u, 9u}) r.filter.slotOn[k] = true;
  r.seed = 0x12345678;
  r.frameCount = 400;
  std::vector<std::string> lines;
  for (const WildRow& row : Collect(r)) lines.push_back(TsvLine(WildListColumns(), row));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(ViewLines("WildListTable"), lines);
}

TEST_F(WildTest, LocationsFollowVersionAndKindAndTheDaySpeciesItsPlace) {
  Choose("WildVersion", "ダイヤモンド");
  Choose("WildKind", "なみのり");
  // The counts move with each of the two choices: 53 and 54 differ only by version, 54 and 171
  // only by kind.
  EXPECT_EQ(W<QComboBox>("WildLocation")->count(), 53);
  Choose("WildVersion", "プラチナ");
  EXPECT_EQ(W<QComboBox>("WildLocation")->count(), 54);
  Choose("WildKind", "草むら");
  EXPECT_EQ(W<QComboBox>("WildLocation")->count(), 171);
  Choose("WildLocation", "じまんのうらにわ");
  EXPECT_TRUE(W<QComboBox>("WildDaily1")->isEnabled());
  EXPECT_TRUE(W<QComboBox>("WildDaily2")->isEnabled());
  EXPECT_GE(W<QComboBox>("WildDaily1")->findText("メタモン"), 0);
  Choose("WildVersion", "パール");
  // The location exists in both versions, so it stays chosen when the version changes, while the
  // daily species are replaced: the one offered before is gone.
  EXPECT_EQ(Txt("WildLocation"), "じまんのうらにわ");
  EXPECT_LT(W<QComboBox>("WildDaily1")->findText("メタモン"), 0);
  EXPECT_GE(W<QComboBox>("WildDaily1")->findText("ポリゴン"), 0);
  Choose("WildLocation", "201ばんどうろ");
  // An ordinary route has no species of the day, so the combo is switched off there.
  EXPECT_FALSE(W<QComboBox>("WildDaily1")->isEnabled());
  // The species filter offers the table's species.
  EXPECT_GE(W<QComboBox>("WildSpecies")->findText("ムックル"), 0);
  EXPECT_LT(W<QComboBox>("WildSpecies")->findText("コイキング"), 0);
}

TEST_F(WildTest, FieldsThatHoldNoNumberAreNamed) {
  struct Case {
    const char* edit;
    const char* text;
    const char* button;
  } cases[] = {{"WildSeed", "0xZZ", "WildListRun"},   {"WildCount", "1a", "WildListRun"},
               {"WildIVMin0", "40", "WildListRun"},   {"WildTID", "70000", "WildSearchRun"},
               {"WildLowMin", "1g", "WildSearchRun"}, {"WildMax", "0", "WildSearchRun"}};
  // The texts are either no numbers or out of range: an IV of 40 is above 31, an ID of 70000 above
  // 65535, and a row limit of 0 would allow no rows. Each case must give one message quoting the
  // text and start neither run.
  for (const Case& c : cases) {
    const std::string before = Txt(c.edit);
    Type(c.edit, c.text);
    desktop_.messages.clear();
    Click(c.button);
    ASSERT_EQ(desktop_.messages.size(), 1u) << c.edit;
    EXPECT_NE(desktop_.messages[0].find(std::string("'") + c.text + "'"), std::string::npos) << desktop_.messages[0];
    EXPECT_EQ(Txt("WildListRun"), "リスト表示");
    EXPECT_EQ(Txt("WildSearchRun"), "検索");
    // Put back so that the next case, which often uses the same button, has only its own bad
    // field.
    Type(c.edit, before);
  }
}

TEST_F(WildTest, SearchFindsTheFrameAndItsRowsGoToTheTimePageAndTheList) {
  // A frame of the list, looked for by its IVs.
  const WildRow want = Collect(FishingRequest(0x0BADF00D, 0, 40))[7];
  ASSERT_TRUE(want.bite);
  ChooseFishing();
  Check("WildLead0", false);
  Check("WildLead1", true);
  Choose("WildSearchSync", "ようき");
  // The fields show speed last, but in the packed value it is number 3. Field 3 therefore reads
  // bits 20 to 24 and field 5 reads bits 15 to 19; minimum and maximum get the same number, so
  // only these exact IVs pass.
  const int display[6] = {0, 1, 2, 4, 5, 3};
  for (int d = 0; d < 6; ++d) {
    const std::string iv = std::to_string((want.ivs >> (5 * display[d])) & 31);
    Type(("WildIVMin" + std::to_string(d)).c_str(), iv);
    Type(("WildIVMax" + std::to_string(d)).c_str(), iv);
  }
  Type("WildLowMax", "0xFFFF");
  Click("WildSearchRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildSearchRun") == "検索"; }));
  auto* model = dynamic_cast<ResultModel<WildRow>*>(Table("WildSearchTable")->Model());
  ASSERT_NE(model, nullptr);
  int found = -1;
  for (int i = 0; i < model->Count(); ++i)
    if (model->Row(i).seed == want.seed) found = i;
  ASSERT_GE(found, 0);
  const WildRow hit = model->Row(found);
  ASSERT_GE(hit.frame, 0);

  // The date-shaped seed to the time page, with its frames, as the first of
  // the date seeds behind the row's seed.
  Table("WildSearchTable")->selectRow(Table("WildSearchTable")->Proxy()->mapFromSource(model->index(found, 0)).row());
  // A leftover month, planted to see that the hand-over empties it.
  Type("TimeMonth", "2");
  Trigger("WildSearchToTime");
  EXPECT_EQ(W<QTabWidget>("page")->currentWidget()->objectName().toStdString(), "TabSheetTime");
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(hit.dateSeed));
  EXPECT_EQ(Txt("TimeMonth"), "");  // the narrowing of an earlier seed is gone
  ASSERT_GE(Rows("TimeCandidates"), 1);
  EXPECT_EQ(Cell("TimeCandidates", 0, 0), std::to_string(hit.frame));
  EXPECT_EQ(Cell("TimeCandidates", 0, 1), HexSeed(hit.dateSeed));
  // Frames are compared as numbers, since as text 1000 would come before 20. They must rise
  // strictly: all rows lie behind the same seed, each at its own distance.
  for (int i = 1; i < Rows("TimeCandidates"); ++i)
    EXPECT_GT(std::stoll(Cell("TimeCandidates", i, 0)), std::stoll(Cell("TimeCandidates", i - 1, 0)));

  // And into the list around its frame (20 frames each side), the same
  // encounter as its current row.
  W<QTabWidget>("page")->setCurrentIndex(5);
  // These two values are there to be overwritten by the hand-over.
  Type("WildCount", "5000");
  Type("WildFirst", "0");
  Trigger("WildSearchToList");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示"; }));
  EXPECT_EQ(Txt("WildSeed"), HexSeed(hit.dateSeed));
  // The window is cut off at frame 0. A hit at frame 100 gives first 80 and count 100 + 21 - 80 =
  // 41; a hit at frame 5 gives first 0 and count 26.
  const int64_t first = std::max<int64_t>(0, hit.frame - 20);
  EXPECT_EQ(Txt("WildFirst"), std::to_string(first));
  EXPECT_EQ(Txt("WildCount"), std::to_string(hit.frame + 21 - first));
  auto* list = dynamic_cast<ResultModel<WildRow>*>(Table("WildListTable")->Model());
  // The current row is waited for as well, because the caption turning back does not by itself say
  // that the row is already marked.
  ASSERT_TRUE(WaitUntil([&] { return Table("WildListTable")->CurrentRow() >= 0; }));
  const WildRow& shown = list->Row(Table("WildListTable")->CurrentRow());
  EXPECT_EQ(shown.frame, hit.frame);
  EXPECT_EQ(shown.seed, want.seed);
  EXPECT_EQ(shown.pid, want.pid);
  EXPECT_EQ(shown.ivs, want.ivs);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(WildTest, StopAnswersAtOnce) {
  Choose("WildLocation", "201ばんどうろ");
  for (int l = 0; l < kLeadCount; ++l) Check(("WildLead" + std::to_string(l)).c_str(), true);
  // Shiny rows only: they come early but never reach the row limit, so the
  // run lasts seconds on a busy machine too.
  Check("WildShiny", true);
  Type("WildMax", "1000000");
  Click("WildSearchRun");
  EXPECT_EQ(Txt("WildSearchRun"), "中断");
  // The stop waits for a first row, so that the checks below can tell whether found rows survive
  // it.
  ASSERT_TRUE(WaitUntil([&] { return Rows("WildSearchTable") > 0; }));
  Click("WildSearchRun");
  // The run ends at its next check point; the button and the status say so.
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildSearchRun") == "検索"; }));
  // The rows found before the stop stay, and the status counts them.
  EXPECT_GT(Rows("WildSearchTable"), 0);
  EXPECT_EQ(Txt("WildSearchStatus"), "中断しました (" + std::to_string(Rows("WildSearchTable")) + " 件)");
  EXPECT_LT(W<QProgressBar>("WildSearchProgress")->value(), 1000);
  // A list started during a search stops it; the window closes during a run.
  Click("WildSearchRun");
  // A hundred million frames keep the list running while the search winds down, so the list's
  // caption can be checked both before and after the search has ended.
  Type("WildCount", "100000000");
  Click("WildListRun");
  EXPECT_EQ(Txt("WildListRun"), "中断");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildSearchRun") == "検索"; }));
  EXPECT_EQ(Txt("WildListRun"), "中断");
  form_.reset();
}

TEST_F(WildTest, ASearchAtItsRowLimitSaysSoOnTheBar) {
  Choose("WildLocation", "201ばんどうろ");
  for (int l = 0; l < kLeadCount; ++l) Check(("WildLead" + std::to_string(l)).c_str(), true);
  Type("WildMax", "5");
  Click("WildSearchRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildSearchRun") == "検索"; }));
  auto* bar = W<QProgressBar>("WildSearchProgress");
  // The run ends exactly at the limit, and the bar keeps the share reached so far, below the 1000
  // of a complete run.
  EXPECT_EQ(Rows("WildSearchTable"), 5);
  EXPECT_EQ(bar->text().toStdString(), "上限 5 件で打ち切り");
  EXPECT_LT(bar->value(), 1000);
  // The next run shows its share again.
  Type("WildMax", "1000000");
  Click("WildSearchRun");
  EXPECT_EQ(bar->text().toStdString().find("上限"), std::string::npos);
  Click("WildSearchRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildSearchRun") == "検索"; }));
}

TEST_F(WildTest, TheTrainerProfileFillsIdsAndVersion) {
  // The 1 is the version's index, which is the second name, パール; another test passes 2 for プラチナ.
  // ChooseProfile(1) then picks the added profile.
  AddProfile("12345", "54321", 1, "パール用");
  ChooseProfile(1);
  EXPECT_EQ(Txt("WildTID"), "12345");
  EXPECT_EQ(Txt("WildSID"), "54321");
  EXPECT_EQ(Txt("WildVersion"), "パール");
  // The shiny filter reads them.
  Choose("WildLocation", "201ばんどうろ");
  Check("WildShiny", true);
  // About one PID in 8192 is shiny for a given pair of IDs, so 20000 frames hold 2.4 on average.
  // The count is checked before the loop, which would pass without testing anything if the table
  // were empty.
  Type("WildCount", "20000");
  Click("WildListRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示"; }));
  auto* model = dynamic_cast<ResultModel<WildRow>*>(Table("WildListTable")->Model());
  ASSERT_GT(model->Count(), 0);
  for (int i = 0; i < model->Count(); ++i) EXPECT_TRUE(IsShinyPID(model->Row(i).pid, 12345, 54321));
}

TEST_F(WildTest, ResetFiltersLetsEverythingThroughAndKeepsTheRest) {
  ChooseFishing();
  Type("WildSeed", "0x0BADF00D");
  Choose("WildNature", "ようき");
  Choose("WildBite", "釣れたときだけ");
  Check("WildSlot03", false);
  Check("WildShiny", true);
  Type("WildIVMin2", "25");
  Type("WildIVMax4", "3");
  Type("WildHPPower", "70");
  // A shiny filter with IDs 0/0 says so until IDs are there.
  Type("WildTID", "0");
  Type("WildSID", "0");
  EXPECT_NE(Txt("WildShinyWarning").find("IDと裏IDが0のまま"), std::string::npos);
  // One ID other than 0 is enough: the warning is only for the pair 0/0.
  Type("WildSID", "7");
  EXPECT_EQ(Txt("WildShinyWarning"), "");
  Click("WildResetFilters");
  // Index 0 is the entry that filters nothing in these combos. The IV limits likewise return to
  // the full range of 0 to 31, and the power to its lowest value, 30.
  for (const char* name : {"WildNature", "WildSpecies", "WildAbility", "WildGender", "WildHPType"})
    EXPECT_EQ(W<QComboBox>(name)->currentIndex(), 0) << name;
  EXPECT_EQ(W<QComboBox>("WildBite")->currentIndex(), 0);
  EXPECT_TRUE(W<QCheckBox>("WildSlot03")->isChecked());
  EXPECT_FALSE(W<QCheckBox>("WildShiny")->isChecked());
  EXPECT_EQ(Txt("WildIVMin2"), "0");
  EXPECT_EQ(Txt("WildIVMax4"), "31");
  EXPECT_EQ(Txt("WildHPPower"), "30");
  // Where, how and the seed stay.
  EXPECT_EQ(Txt("WildLocation"), "203ばんどうろ");
  EXPECT_EQ(Txt("WildKind"), "いいつりざお");
  EXPECT_EQ(Txt("WildSeed"), "0x0BADF00D");
}

TEST_F(WildTest, AfterARestartThePageHasItsInputsAndTheProfilesTrainer) {
  // A Platinum profile.
  AddProfile("12345", "54321", 2, "プラチナ用");
  ASSERT_EQ(Txt("WildVersion"), "プラチナ");
  const std::vector<int> banks = LocationBanks(WildVersion::Platinum, EncounterKind::Grass);
  // Makes sure that banks[5] exists before it is read.
  ASSERT_GT(banks.size(), 5u);
  const std::string only = LocationName(banks[5], EncounterKind::Grass);
  Choose("WildLocation", only);
  Choose("WildTime", "夜");
  Check("WildRadar", true);
  Choose("WildNature", "ひかえめ");
  Check("WildShiny", true);
  Check("WildSlot05", false);
  Check("WildLead0", false);
  Check("WildLead1", true);
  Type("WildIVMin3", "30");
  Type("WildCount", "777");
  // Takes down each saved input as name=value, so a mismatch shows which one changed. A name that
  // belongs to no check box gives a null pointer and is read as text.
  const auto inputs = [&] {
    std::vector<std::string> v;
    for (const char* name : WildPage::SavedInputs()) {
      auto* box = form_->findChild<QCheckBox*>(name);
      // The parentheses build a std::string first; name + "=" on its own would add two pointers,
      // which does not compile.
      v.push_back(name + ("=" + (box ? std::string(box->isChecked() ? "on" : "off") : Txt(name))));
    }
    return v;
  };
  const std::vector<std::string> before = inputs();
  // The old window has to go before the new one is built. The assignment alone would construct the
  // new window first, and it would read the settings before the old one had written them.
  form_.reset();
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(inputs(), before);
  EXPECT_EQ(Txt("WildTID"), "12345");
  EXPECT_EQ(Txt("WildSID"), "54321");
  EXPECT_EQ(Txt("WildVersion"), "プラチナ");
  EXPECT_TRUE(desktop_.messages.empty());

  // A settings file from before the page kept its IDs: the profile's trainer.
  form_.reset();
  {
    // Edited while no window exists, because a living one would write its own inputs over these
    // when it closes. The file must also be saved before the next window reads it.
    IniFile ini(SettingsPath());
    ini.WriteString("Wild", "WildTID", "0");
    ini.WriteString("Wild", "WildSID", "0");
    ini.WriteString("Wild", "WildVersion", cp932::FromUtf8("ダイヤモンド"));
    ASSERT_TRUE(ini.Save());
  }
  form_ = std::make_unique<TForm1>(&desktop_);
  // With both IDs stored as 0 the stored trainer is passed over: IDs and version come from the
  // profile, even though the file names a different version.
  EXPECT_EQ(Txt("WildTID"), "12345");
  EXPECT_EQ(Txt("WildSID"), "54321");
  EXPECT_EQ(Txt("WildVersion"), "プラチナ");
}

TEST_F(WildTest, InputsComeBackAfterARestartInTheirOwnSection) {
  // Closing an untouched window must leave no section behind, so what the file holds at the end
  // comes from the inputs made below.
  form_.reset();
  EXPECT_EQ(ReadFile(SettingsPath()).find("[Wild]"), std::string::npos);  // a fresh start writes nothing there
  form_ = std::make_unique<TForm1>(&desktop_);
  Choose("WildKind", "すごいつりざお");
  Choose("WildLocation", "テンガンざんB1F");
  Type("WildSeed", "0x12345678");
  Type("WildIVMin3", "20");
  form_.reset();
  const std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("[Wild]\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("WildSeed=0x12345678\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("WildCount="), std::string::npos);  // still at its default
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("WildKind"), "すごいつりざお");
  // The location can come back only if version and kind are restored before it, since they decide
  // what the combo offers.
  EXPECT_EQ(Txt("WildLocation"), "テンガンざんB1F");
  EXPECT_EQ(Txt("WildSeed"), "0x12345678");
  EXPECT_EQ(Txt("WildIVMin3"), "20");
  EXPECT_TRUE(desktop_.messages.empty());
}

}  // namespace
