// Acting on result rows and keeping inputs, as a player does it: a row's
// actions use what made the row (not what the page shows now), a double-click
// lists the frames around the row, the egg hand-over keeps its settings, a
// restart brings every input back, and a message names the field it is about.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStatusBar>
#include <QTabWidget>

#include "core/prng.h"
#include "core/trainer.h"
#include "core/values.h"
#include "eggsearch/eggsearch.h"
#include "fixed/fixed.h"
#include "fixture.h"
#include "gba/gba.h"
#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

class RowActionsTest : public TabbedPageTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
  }
  void ShowPage(const char* name) { W<QTabWidget>("page")->setCurrentWidget(W<QWidget>(name)); }
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  void Check(const std::string& box, bool on) { W<QCheckBox>(box.c_str())->setChecked(on); }
  template <class Row>
  ResultModel<Row>* Model(const char* table) {
    return dynamic_cast<ResultModel<Row>*>(Table(table)->Model());
  }
  void Select(const char* table, int modelRow) {
    ResultTable* t = Table(table);
    t->selectRow(t->Proxy()->mapFromSource(t->Model()->index(modelRow, 0)).row());
  }
  std::string StatusBarText() { return W<QStatusBar>("StatusBar")->currentMessage().toStdString(); }

  // An Emerald Route 101 search that finds the creature of frame 30 from the
  // initial seed 0: its row in the search table.
  int SearchEmeraldFrame30() {
    ShowPage("TabSheetGba");
    Choose("GbaGame", kGbaGameNames[static_cast<size_t>(GbaGame::Emerald)]);
    Choose("GbaLocation", kGbaHeaders[FindGbaHeader(GbaGame::Emerald, "MAP_ROUTE101")].name);
    Choose("GbaKind", kGbaKindNames[static_cast<size_t>(GbaKind::Grass)]);
    const GbaRow want =
        GbaWildAt({GbaGame::Emerald, FindGbaHeader(GbaGame::Emerald, "MAP_ROUTE101"), GbaKind::Grass, false, false},
                  GbaMethod::H1, GbaLead::None, 0, JumpAhead(0, 30));
    wantSeed_ = want.seed;
    for (int d = 0; d < 6; ++d) {
      const std::string iv = std::to_string((want.ivs >> (5 * kDisplayToStorage[static_cast<size_t>(d)])) & 31);
      Type(("GbaIVMin" + std::to_string(d)).c_str(), iv);
      Type(("GbaIVMax" + std::to_string(d)).c_str(), iv);
    }
    // A filter the list around the row must not apply.
    Choose("GbaNature", kNatureNames[want.pid % 25]);
    Type("GbaMaxFrame", "1000");
    Click("GbaSearchRun");
    WaitForRuns();
    auto* found = Model<GbaRow>("GbaSearchTable");
    for (int i = 0; i < found->Count(); ++i)
      if (found->Row(i).seed == want.seed && found->Row(i).frame == 30) return i;
    return -1;
  }
  uint32_t wantSeed_ = 0;
};

TEST_F(RowActionsTest, AStaleGbaRowListsItsOwnGameAndSeedAroundItsFrame) {
  const int row = SearchEmeraldFrame30();
  ASSERT_GE(row, 0);
  // The player changes the game and types a bad seed after the search.
  Choose("GbaGame", kGbaGameNames[static_cast<size_t>(GbaGame::FireRed)]);
  Type("GbaListSeed", "xyz");
  Select("GbaSearchTable", row);
  Trigger("GbaSearchToList");
  WaitForRuns();
  EXPECT_EQ(Txt("GbaGame"), kGbaGameNames[static_cast<size_t>(GbaGame::Emerald)]);
  EXPECT_EQ(Txt("GbaListSeed"), HexSeed(0));
  // Frames 10 to 50, every one of them (the nature filter is off for it),
  // the row's frame selected.
  auto* list = Model<GbaRow>("GbaListTable");
  ASSERT_EQ(list->Count(), 41);
  EXPECT_EQ(list->Row(0).frame, 10);
  const int at = Table("GbaListTable")->CurrentRow();
  ASSERT_GE(at, 0);
  EXPECT_EQ(list->Row(at).frame, 30);
  EXPECT_EQ(list->Row(at).seed, wantSeed_);
  EXPECT_NE(Txt("GbaListStatus").find("前後20フレーム"), std::string::npos) << Txt("GbaListStatus");
  EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
}

TEST_F(RowActionsTest, DoubleClickAndTheButtonAboveTheTableDoTheRowsAction) {
  const int row = SearchEmeraldFrame30();
  ASSERT_GE(row, 0);
  // The buttons act on a selected row only.
  auto* toList = W<QPushButton>("GbaSearchToListButton");
  Table("GbaSearchTable")->clearSelection();
  EXPECT_FALSE(toList->isEnabled());
  W<QTabWidget>("GbaTools")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  ResultTable* t = Table("GbaSearchTable");
  const QModelIndex at = t->Proxy()->mapFromSource(t->Model()->index(row, 0));
  t->scrollTo(at);
  const QRect cell = t->visualRect(at);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
  WaitForRuns();
  EXPECT_EQ(W<QTabWidget>("GbaTools")->currentIndex(), 0);
  auto* list = Model<GbaRow>("GbaListTable");
  ASSERT_EQ(list->Count(), 41);
  ASSERT_GE(Table("GbaListTable")->CurrentRow(), 0);
  EXPECT_EQ(list->Row(Table("GbaListTable")->CurrentRow()).frame, 30);
  // The same through the button.
  Type("GbaFirst", "0");
  Type("GbaCount", "3");
  W<QTabWidget>("GbaTools")->setCurrentIndex(1);
  Select("GbaSearchTable", row);
  EXPECT_TRUE(toList->isEnabled());
  QTest::mouseClick(toList, Qt::LeftButton);
  WaitForRuns();
  EXPECT_EQ(Model<GbaRow>("GbaListTable")->Count(), 41);
}

TEST_F(RowActionsTest, TheEggHandOverKeepsMasudaAndTheTrainerAndTheSamePid) {
  ShowPage("TabSheetEgg");
  Type("EggYear", "2026");
  Type("EggMonth", "3");
  Type("EggDay", "14");
  Type("EggHour", "9");
  Type("EggMinute", "30");
  Type("EggSecond", "0-3");
  Type("EggDelayMin", "600");
  Type("EggDelayMax", "610");
  Type("EggAdvanceMin", "30");
  Type("EggAdvanceMax", "45");
  Type("EggTID", "12345");
  Type("EggSID", "54321");
  Check("EggMasuda", true);
  Click("EggRun");
  WaitForRuns();
  auto* eggs = Model<BootEggRow>("EggTable");
  ASSERT_GT(eggs->Count(), 0);
  // With the international marriage a PID that is not shiny is the fifth
  // re-roll of its draw: a list without it shows another PID at that line.
  const int row = eggs->Count() - 1;
  const BootEggRow egg = eggs->Row(row);
  // One numbering: the table's 回数 is egg.txt's n回目.
  ASSERT_EQ(Table("EggTable")->Model()->Header(4), "回数");
  const std::string number = Table("EggTable")->Model()->CellText(row, 4);
  EXPECT_EQ(number, std::to_string(egg.mtAdvance + 1));
  // The ability reads as on every other page.
  EXPECT_EQ(Table("EggTable")->Model()->CellText(row, 7), (egg.pid & 1) ? kAbility2 : kAbility1);

  Check("EggMasuda", false);  // the page changed after the search: the row keeps its own
  Select("EggTable", row);
  Trigger("EggToPidList");
  EXPECT_TRUE(Checked("ListEggKokusai"));
  EXPECT_EQ(Txt("ListEggTID"), "12345");
  EXPECT_EQ(Txt("ListEggSID"), "54321");
  EXPECT_EQ(Txt("ListEggSeed"), HexSeed(egg.seed));
  Click("ListEggList");
  WaitForRuns();
  const std::string text = cp932::ToUtf8(ReadFile("output/egg.txt"));
  char line[64];
  std::snprintf(line, sizeof line, "%05u回目,%08X,", static_cast<unsigned>(egg.mtAdvance + 1), egg.pid);
  EXPECT_NE(text.find(line), std::string::npos) << line;
  // The window says the file was written.
  EXPECT_NE(StatusBarText().find("egg.txt"), std::string::npos) << StatusBarText();
}

TEST_F(RowActionsTest, ARestartKeepsEveryInputOfTheGbaAndStaticPagesAndTheShownPage) {
  ShowPage("TabSheetGba");
  Choose("GbaNature", "いじっぱり");
  Choose("GbaAbility", kAbility2);
  Choose("GbaGender", "♀");
  Choose("GbaHPType", kHiddenPowerTypeNames[3]);
  Check("GbaShiny", true);
  Check("GbaSlot03", false);
  Check("GbaMethod2", true);
  Check("GbaLead1", true);
  Choose("GbaSpecies", W<QComboBox>("GbaSpecies")->itemText(1).toStdString());
  const std::string species = Txt("GbaSpecies");
  W<QTabWidget>("GbaTools")->setCurrentIndex(1);

  // The profile's game is Platinum (a restart gives the pages the profile's game).
  W<QComboBox>("ProfileVersion")->setCurrentIndex(static_cast<int>(GameVersion::Platinum));
  Click("ProfileSave");
  ShowPage("TabSheetStatic");
  Choose("StaticVersion", kFixedVersionNames[2]);
  const int giratina = FindStaticTemplate(2, "ギラティナ/やぶれたせかい");
  Choose("StaticTemplate", StaticTemplateName(giratina));
  Check("StaticSearchLead0", false);
  Check("StaticSearchLead1", true);
  Choose("StaticSearchSync", "いじっぱり");
  Check("StaticEvenOnly", false);
  W<QTabWidget>("StaticTools")->setCurrentIndex(1);
  ShowPage("TabSheetGba");

  form_.reset();
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(W<QTabWidget>("page")->currentWidget()->objectName(), "TabSheetGba");
  EXPECT_EQ(Txt("GbaNature"), "いじっぱり");
  EXPECT_EQ(Txt("GbaAbility"), kAbility2);
  EXPECT_EQ(Txt("GbaGender"), "♀");
  EXPECT_EQ(Txt("GbaHPType"), kHiddenPowerTypeNames[3]);
  EXPECT_EQ(Txt("GbaSpecies"), species);
  EXPECT_TRUE(Checked("GbaShiny"));
  EXPECT_FALSE(Checked("GbaSlot03"));
  EXPECT_TRUE(Checked("GbaSlot04"));
  EXPECT_TRUE(Checked("GbaMethod2"));
  EXPECT_TRUE(Checked("GbaLead1"));
  EXPECT_EQ(W<QTabWidget>("GbaTools")->currentIndex(), 1);
  EXPECT_EQ(Txt("StaticTemplate"), StaticTemplateName(giratina));
  EXPECT_FALSE(Checked("StaticSearchLead0"));
  EXPECT_TRUE(Checked("StaticSearchLead1"));
  EXPECT_EQ(Txt("StaticSearchSync"), "いじっぱり");
  EXPECT_FALSE(Checked("StaticEvenOnly"));
  EXPECT_EQ(W<QTabWidget>("StaticTools")->currentIndex(), 1);
  // The window comes back where it was, not lower.
  const QPoint before = form_->pos();
  const QSize size = form_->size();
  form_.reset();
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(form_->pos(), before);
  EXPECT_EQ(form_->size(), size);
}

TEST_F(RowActionsTest, AMessageAboutABadNumberNamesItsField) {
  struct Case {
    const char* page;
    const char* edit;
    const char* text;
    const char* button;
    const char* caption;
  } cases[] = {
      {"TabSheetGba", "GbaCount", "", "GbaListRun", "フレーム数"},
      {"TabSheetGba", "GbaMaxFrame", "abc", "GbaSearchRun", "最大フレーム"},
      {"TabSheetWild", "WildSeed", "xyz", "WildListRun", "シード"},
      {"TabSheetWild", "WildCount", "", "WildListRun", "フレーム数"},
      {"TabSheetStatic", "StaticSeed", "", "StaticListRun", "シード"},
      {"TabSheetEgg", "EggDelayMin", "abc", "EggRun", "待ち時間"},
      {"TabSheetTime", "CalHitSeed", "xyz", "CalBySeed", "出たシード"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    ShowPage(c.page);
    const std::string kept = Txt(c.edit);
    Type(c.edit, c.text);
    desktop_.errors.clear();
    if (!form_->findChild<QAbstractButton*>(c.button)) continue;
    Click(c.button);
    WaitForRuns();
    ASSERT_EQ(desktop_.errors.size(), 1u);
    EXPECT_NE(desktop_.errors.back().find(c.caption), std::string::npos) << desktop_.errors.back();
    EXPECT_NE(desktop_.errors.back().find(std::string("'") + c.text + "'"), std::string::npos);
    Type(c.edit, kept);
  }
}

TEST_F(RowActionsTest, SavingTheIdsIsConfirmedAndTheIvSeedColumnIsExplained) {
  Type("ProfileTID", "24680");
  Type("ProfileSID", "13579");
  Click("ProfileSave");
  EXPECT_NE(StatusBarText().find("保存しました"), std::string::npos) << StatusBarText();
  EXPECT_NE(StatusBarText().find("24680"), std::string::npos);
  ResultTable* iv = Table("IvIdentifyTable");
  int seedColumn = -1;
  for (int c = 0; c < iv->model()->columnCount(); ++c)
    if (iv->model()->headerData(c, Qt::Horizontal).toString() == "シード") seedColumn = c;
  ASSERT_GE(seedColumn, 0);
  EXPECT_NE(iv->model()->headerData(seedColumn, Qt::Horizontal, Qt::ToolTipRole).toString().indexOf("6 または 7"), -1);
}

}  // namespace
