// The egg page in the window: its searches show the engine's rows for what
// was typed, its rows reach the time page and the egg lists, its inputs
// come back after a restart.
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QTabWidget>
#include <cstdio>

#include "app/settings.h"
#include "core/species.h"
#include "eggsearch/eggsearch.h"
#include "fixture.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "timing/timing.h"

namespace {

class EggTest : public TabbedPageTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    ShowPage("TabSheetEgg");
  }
  void ShowPage(const char* name) {
    auto* tabs = W<QTabWidget>("page");
    tabs->setCurrentWidget(W<QWidget>(name));
  }
  std::string CurrentPage() { return W<QTabWidget>("page")->currentWidget()->objectName().toStdString(); }
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  void Check(const char* box, bool on) { W<QCheckBox>(box)->setChecked(on); }
  // Six IV edits of one row of the page (display order H A B C D S).
  void TypeSix(const char* prefix, const std::array<int, 6>& ivs) {
    for (int d = 0; d < 6; ++d) Type((prefix + std::to_string(d)).c_str(), std::to_string(ivs[static_cast<size_t>(d)]));
  }
  void Search() {
    Click("EggRun");
    ASSERT_TRUE(WaitUntil([&] { return Txt("EggRun") == "検索"; }));
  }
  ResultModel<BootEggRow>* Model() { return dynamic_cast<ResultModel<BootEggRow>*>(Table("EggTable")->Model()); }
  void SelectRow(int modelRow) {
    ResultTable* t = Table("EggTable");
    t->selectRow(t->Proxy()->mapFromSource(t->Model()->index(modelRow, 0)).row());
  }
  // The table lines the engine gives for r.
  static std::vector<std::string> EngineLines(const BootEggRequest& r) {
    std::vector<std::string> lines;
    SearchBootEggs(r, [&](std::vector<BootEggRow>&& rows) {
      for (const BootEggRow& row : rows) lines.push_back(TsvLine(BootEggColumns(r.part), row));
    });
    return lines;
  }
  // 2026/3/14 09:30:00-09, delays 600-640: 410 boots.
  void TypeBoots() {
    Type("EggYear", "2026");
    Type("EggMonth", "3");
    Type("EggDay", "14");
    Type("EggHour", "9");
    Type("EggMinute", "30");
    Type("EggSecond", "0-9");
    Type("EggDelayMin", "600");
    Type("EggDelayMax", "640");
  }
  static BootEggRequest Boots(EggPart part) {
    BootEggRequest r;
    r.part = part;
    r.date = {2026, {3, 3}, {14, 14}, {9, 9}, {30, 30}, {0, 9}};
    r.delayMin = 600;
    r.delayMax = 640;
    return r;
  }
};

TEST_F(EggTest, PidSearchShowsTheEngineRowsAndHandsARowToTheTimePageAndTheEggList) {
  EXPECT_EQ(W<QTabWidget>("page")->tabText(W<QTabWidget>("page")->indexOf(W<QWidget>("TabSheetEgg"))), "egg");
  TypeBoots();
  Type("EggAdvanceMin", "0");
  Type("EggAdvanceMax", "10");
  Type("EggTID", "12345");
  Type("EggSID", "54321");
  Choose("EggSpecies", "ニドラン♀");
  Check("EggNature03", true);  // いじっぱり
  Check("EggNature15", true);  // ひかえめ
  Search();
  BootEggRequest r = Boots(EggPart::Pid);
  r.mtAdvances = {0, 10};
  r.dex = 29;
  r.tid = 12345;
  r.sid = 54321;
  r.pidFilter.natures = (1u << 3) | (1u << 15);
  const std::vector<std::string> want = EngineLines(r);
  ASSERT_GT(want.size(), 20u);
  EXPECT_EQ(ViewLines("EggTable"), want);
  EXPECT_EQ(Txt("EggStatus"), std::to_string(want.size()) + "件");
  EXPECT_EQ(W<QProgressBar>("EggProgress")->value(), 1000);

  // Masuda and a gender change the rows the same way.
  Check("EggMasuda", true);
  Choose("EggGender", "♀");
  Search();
  r.masuda = true;
  r.pidFilter.gender = static_cast<int>(Gender::Female);
  EXPECT_EQ(ViewLines("EggTable"), EngineLines(r));

  // A row's initial seed on the time page gives back the row's boot.
  Check("EggMasuda", false);
  Choose("EggGender", "指定無し");
  Search();
  ResultModel<BootEggRow>* model = Model();
  ASSERT_GT(model->Count(), 10);
  const BootEggRow row = model->Row(10);
  ASSERT_EQ(row.seed, InitialSeed(row.time, row.delay));
  Type("TimeYear", "2026");
  SelectRow(10);
  Trigger("EggToTime");
  EXPECT_EQ(CurrentPage(), "TabSheetTime");
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(row.seed));
  auto* times = dynamic_cast<ResultModel<TimeRow>*>(Table("TimeTable")->Model());
  ASSERT_NE(times, nullptr);
  bool boot = false;
  for (const TimeRow& t : times->Rows()) boot = boot || (t.time == row.time && t.delay == row.delay);
  EXPECT_TRUE(boot) << "no time of the seed is the row's boot";

  Trigger("EggToCal");
  EXPECT_EQ(CurrentPage(), "TabSheetTime");
  EXPECT_EQ(Txt("CalHitSeed"), HexSeed(row.seed));

  // The egg PID list at that seed has the row's PID on the row's draw.
  Trigger("EggToPidList");
  EXPECT_EQ(CurrentPage(), "list");
  EXPECT_EQ(Txt("ListEggSeed"), HexSeed(row.seed));
  ClickAndWait("ListEggList");
  char line[32];
  std::snprintf(line, sizeof line, "%05d", row.mtAdvance + 1);
  const std::string file = ReadFile("output/egg.txt");
  const std::string draw = std::string(line) + cp932::FromUtf8("回目,") + HexSeed(row.pid).substr(2) + ",";
  EXPECT_NE(file.find(draw), std::string::npos) << draw;

  ShowPage("TabSheetEgg");
  SelectRow(10);
  Trigger("EggToIvList");
  EXPECT_EQ(CurrentPage(), "TabSheet3");
  EXPECT_EQ(Txt("List2ZureSeed"), HexSeed(row.seed));
  EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
}

TEST_F(EggTest, IvSearchReadsTheParentsAndTheRangesAndBothPartsShowTheirColumns) {
  TypeBoots();
  Type("EggAdvanceMax", "1");
  EXPECT_FALSE(W<QWidget>("EggIvFilters")->isEnabled());
  Choose("EggPart", kEggPartCaptions[1]);
  EXPECT_FALSE(W<QWidget>("EggPidFilters")->isEnabled());
  EXPECT_TRUE(W<QWidget>("EggIvFilters")->isEnabled());
  Type("EggLcgMin", "3");
  Type("EggLcgMax", "12");
  TypeSix("EggParentA", {31, 31, 31, 0, 0, 0});
  TypeSix("EggParentB", {0, 0, 0, 31, 31, 31});
  TypeSix("EggIVMin", {20, 0, 0, 0, 0, 0});
  TypeSix("EggIVMax", {31, 31, 31, 31, 31, 15});
  Choose("EggHPType", "ほのお");
  Type("EggHPPower", "40");
  Search();
  BootEggRequest r = Boots(EggPart::Ivs);
  r.lcgAdvances = {3, 12};
  // Storage order H A B S C D.
  r.parentIVs = {31, 31, 31, 0, 0, 0, 0, 0, 0, 31, 31, 31};
  r.ivFilter.ivMin = {20, 0, 0, 0, 0, 0};
  r.ivFilter.ivMax = {31, 31, 31, 15, 31, 31};
  r.ivFilter.hpType = 8;
  r.ivFilter.hpMinPower = 40;
  const std::vector<std::string> want = EngineLines(r);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(ViewLines("EggTable"), want);
  const auto header = [&](const std::string& h) {
    ResultModelBase* m = Table("EggTable")->Model();
    for (int c = 0; c < m->ColumnCount(); ++c)
      if (m->Header(c) == h) return true;
    return false;
  };
  EXPECT_TRUE(header("遺伝"));
  EXPECT_FALSE(header("PID"));

  // Both from one boot, up to the row limit: the bar and the status say so.
  Choose("EggPart", kEggPartCaptions[2]);
  EXPECT_TRUE(W<QWidget>("EggPidFilters")->isEnabled());
  Type("EggMax", "3");
  Search();
  ASSERT_EQ(Rows("EggTable"), 3);
  for (const BootEggRow& row : Model()->Rows()) {
    EXPECT_LE(row.mtAdvance, 1);
    EXPECT_GE(row.lcgAdvance, 3);
    EXPECT_LE(row.lcgAdvance, 12);
  }
  EXPECT_TRUE(header("遺伝"));
  EXPECT_TRUE(header("PID"));
  EXPECT_EQ(W<QProgressBar>("EggProgress")->text().toStdString(), "上限 3 件で打ち切り");
  // The status says where the limit stopped the run and what to narrow.
  EXPECT_EQ(Txt("EggStatus").rfind("3件　最大件数に達しました: 待ち時間 ", 0), 0u) << Txt("EggStatus");
  EXPECT_NE(Txt("EggStatus").find("個の初期シードは調べていません (待ち時間か日時の範囲を狭める"), std::string::npos);

  // A field that holds no number is named and nothing runs.
  Type("EggDelayMax", "6x0");
  Click("EggRun");
  EXPECT_EQ(Txt("EggRun"), "検索");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_NE(desktop_.messages[0].find("6x0"), std::string::npos) << desktop_.messages[0];
  EXPECT_EQ(Rows("EggTable"), 3);
}

TEST_F(EggTest, TakesTheProfilesIdsAndKeepsItsInputsInItsOwnSection) {
  AddProfile("12345", "54321", -1, "タマゴ用");
  ChooseProfile(1);
  EXPECT_EQ(Txt("EggTID"), "12345");
  EXPECT_EQ(Txt("EggSID"), "54321");

  form_.reset();
  EXPECT_EQ(ReadFile(SettingsPath()).find("[EggSearch]"), std::string::npos);  // a fresh start writes nothing there
  form_ = std::make_unique<TForm1>(&desktop_);
  Choose("EggPart", kEggPartCaptions[2]);
  Choose("EggSpecies", "イルミーゼ");
  Type("EggDelayMin", "650");
  Type("EggSecond", "10-20");
  Type("EggParentB3", "7");
  Check("EggMasuda", true);
  Check("EggNature15", true);
  Check("EggNature24", true);
  form_.reset();
  const std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("[EggSearch]\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("EggDelayMin=650\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("EggDelayMax="), std::string::npos);  // still at its default
  EXPECT_EQ(file.find("EggTID="), std::string::npos);       // the profile's
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("EggPart"), kEggPartCaptions[2]);
  EXPECT_EQ(Txt("EggSpecies"), "イルミーゼ");
  EXPECT_EQ(Txt("EggDelayMin"), "650");
  EXPECT_EQ(Txt("EggSecond"), "10-20");
  EXPECT_EQ(Txt("EggParentB3"), "7");
  EXPECT_TRUE(W<QCheckBox>("EggMasuda")->isChecked());
  for (int n = 0; n < 25; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "EggNature%02d", n);
    EXPECT_EQ(W<QCheckBox>(name)->isChecked(), n == 15 || n == 24) << name;
  }
  EXPECT_EQ(Txt("EggTID"), "12345");
  Click("EggNatureClear");
  EXPECT_FALSE(W<QCheckBox>("EggNature15")->isChecked());
  EXPECT_TRUE(desktop_.messages.empty());
}

}  // namespace
