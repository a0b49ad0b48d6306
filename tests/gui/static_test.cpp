#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <fstream>
#include <set>

#include "app/settings.h"
#include "core/identify_ranges.h"
#include "core/ivorder.h"
#include "core/prng.h"
#include "core/species.h"
#include "core/values.h"
#include "fixed/fixed.h"
#include "fixed/gui/staticpage.h"
#include "fixture.h"
#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

class StaticTest : public TabbedPageTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    ShowPage();
  }
  void ShowPage() {
    auto* tabs = W<QTabWidget>("page");
    tabs->setCurrentWidget(W<QWidget>("TabSheetStatic"));
  }
  std::string CurrentPage() { return W<QTabWidget>("page")->currentWidget()->objectName().toStdString(); }
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  void Check(const char* box, bool on) { W<QCheckBox>(box)->setChecked(on); }
  void ChooseTemplate(int version, int tpl) {
    W<QComboBox>("StaticVersion")->setCurrentIndex(version);
    QComboBox* c = W<QComboBox>("StaticTemplate");
    const int i = c->findData(tpl);
    ASSERT_GE(i, 0) << StaticTemplateName(tpl);
    c->setCurrentIndex(i);
  }
  std::vector<std::string> Items(const char* combo) {
    std::vector<std::string> items;
    QComboBox* c = W<QComboBox>(combo);
    for (int i = 0; i < c->count(); ++i) items.push_back(c->itemText(i).toStdString());
    return items;
  }
  ResultModel<StaticRow>* Model(const char* table) {
    return dynamic_cast<ResultModel<StaticRow>*>(Table(table)->Model());
  }
  void SelectModelRow(const char* table, int row) {
    Table(table)->selectRow(Table(table)->Proxy()->mapFromSource(Table(table)->Model()->index(row, 0)).row());
  }
  void RunAndWait(const char* button, const char* idle) {
    Click(button);
    ASSERT_TRUE(WaitUntil([&] { return Txt(button) == idle; })) << button;
  }
  static std::vector<StaticRow> Collect(const StaticListRequest& r) {
    std::vector<StaticRow> rows;
    ListStatic(r, [&rows](std::vector<StaticRow>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    return rows;
  }
};

// Every template of every version is a choice of the combo, in its group,
// with the leads its data allows and no others.
TEST_F(StaticTest, EveryTemplateIsReachableWithItsLeadsAndNote) {
  std::set<int> seen;
  for (int v = 0; v < kFixedVersionCount; ++v) {
    W<QComboBox>("StaticVersion")->setCurrentIndex(v);
    QComboBox* c = W<QComboBox>("StaticTemplate");
    auto* model = qobject_cast<QStandardItemModel*>(c->model());
    std::vector<int> offered;
    for (int i = 0; i < c->count(); ++i) {
      const int tpl = c->itemData(i).toInt();
      // Group headings are not choices.
      EXPECT_EQ(model->item(i)->isEnabled(), tpl >= 0) << c->itemText(i).toStdString();
      if (tpl >= 0) offered.push_back(tpl);
    }
    EXPECT_EQ(offered, StaticTemplatesOf(v));
    for (int tpl : offered) {
      seen.insert(tpl);
      c->setCurrentIndex(c->findData(tpl));
      const StaticTemplate& t = kStaticTemplates[tpl];
      std::vector<std::string> leads;
      for (int l = 0; l < kStaticLeadCount; ++l) {
        const bool on = LeadOffered(t, static_cast<StaticLead>(l));
        if (on) leads.push_back(kStaticLeadNames[static_cast<size_t>(l)]);
        EXPECT_EQ(W<QCheckBox>(("StaticSearchLead" + std::to_string(l)).c_str())->isEnabled(), on || l == 0);
      }
      EXPECT_EQ(Items("StaticLead"), leads) << StaticTemplateName(tpl);
      EXPECT_EQ(W<QComboBox>("StaticLead")->isEnabled(), leads.size() > 1);
      // Cute Charm only where the species' gender is random.
      if (LeadOffered(t, StaticLead::CuteCharmMale)) {
        EXPECT_TRUE(HasRandomGender(kSpeciesFacts[t.dex].genderRatio));
      }
      EXPECT_NE(Txt("StaticNote").find(t.place), std::string::npos);
      if (*t.when) {
        EXPECT_NE(Txt("StaticNote").find(t.when), std::string::npos);
      }
      EXPECT_EQ(W<QLineEdit>("StaticRoutePicks")->isEnabled(), t.bird > 0);
    }
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kStaticTemplateCount));
}

TEST_F(StaticTest, ListShowsTheEngineRowsWithTheLeadAndSaves) {
  const int tpl = FindStaticTemplate(0, "ヒードラン");
  ChooseTemplate(0, tpl);
  Choose("StaticLead", "メロメロボディ♀");
  EXPECT_FALSE(W<QComboBox>("StaticSyncNature")->isEnabled());
  Choose("StaticLead", "シンクロ");
  EXPECT_TRUE(W<QComboBox>("StaticSyncNature")->isEnabled());
  Choose("StaticSyncNature", "おくびょう");
  Type("StaticSeed", "0x0BADF00D");
  Type("StaticFirst", "5");
  Type("StaticCount", "300");
  Choose("StaticNature", "おくびょう");
  RunAndWait("StaticListRun", "リスト表示");
  StaticListRequest r;
  r.tpl = tpl;
  r.lead = StaticLead::Synchronize;
  r.syncNature = 10;
  r.seed = 0x0BADF00D;
  r.firstFrame = 5;
  r.frameCount = 300;
  r.filter.natures = 1u << 10;
  std::vector<std::string> lines;
  for (const StaticRow& row : Collect(r)) lines.push_back(TsvLine(StaticListColumns(), row));
  ASSERT_GT(lines.size(), 100u);  // about half the frames take the lead's nature
  EXPECT_EQ(ViewLines("StaticListTable"), lines);
  EXPECT_EQ(Txt("StaticListStatus"), std::to_string(lines.size()) + "件");

  desktop_.SetNextSavePath("static.csv");
  Click("StaticListCsv");
  ASSERT_EQ(desktop_.saveDialogs.size(), 1u);
  EXPECT_EQ(desktop_.saveDialogs[0].suggestedName, "固定シンボル.csv");
  EXPECT_NE(ReadFile("static.csv").find(cp932::FromUtf8("ヒードラン")), std::string::npos);
  EXPECT_TRUE(desktop_.messages.empty());
}

// Giratina of Platinum found by its IVs; the row to the time page and back
// into the list from there, into the list directly, and from another date seed.
TEST_F(StaticTest, GiratinaSearchRowGoesToTheTimePageAndBackIntoTheList) {
  const int tpl = FindStaticTemplate(2, "ギラティナ/やぶれたせかい");
  StaticListRequest l;
  l.tpl = tpl;
  l.seed = 0x0C1103F0;
  l.firstFrame = 0;
  l.frameCount = 30;
  const StaticRow want = Collect(l)[18];  // an even frame, as the diary's seeds are
  ChooseTemplate(2, tpl);
  const int display[6] = {0, 1, 2, 4, 5, 3};
  for (int d = 0; d < 6; ++d)
    Type(("StaticIV" + std::to_string(d)).c_str(), std::to_string((want.ivs >> (5 * display[d])) & 31));
  RunAndWait("StaticSearchRun", "検索");
  auto* model = Model("StaticSearchTable");
  int found = -1;
  for (int i = 0; i < model->Count(); ++i)
    if (model->Row(i).seed == want.seed) found = i;
  ASSERT_GE(found, 0);
  const StaticRow hit = model->Row(found);
  EXPECT_EQ(hit.dateSeed, 0x0C1103F0u);
  EXPECT_EQ(hit.frame, 18);
  EXPECT_EQ(hit.pid, want.pid);

  // To the time page: its seed → times.
  SelectModelRow("StaticSearchTable", found);
  Trigger("StaticSearchToTime");
  EXPECT_EQ(CurrentPage(), "TabSheetTime");
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(hit.dateSeed));
  ASSERT_GT(Rows("TimeTable"), 0);

  // And back: the row listed at its frame (the list page takes the seed too).
  Table("TimeTable")->selectRow(0);
  Trigger("TimeTableToList");
  EXPECT_EQ(CurrentPage(), "TabSheetStatic");
  EXPECT_EQ(Txt("ListSeed"), HexSeed(hit.dateSeed));
  // Frames 0 to 38 around frame 18, the row selected.
  ASSERT_TRUE(WaitUntil([&] { return Txt("StaticListRun") == "リスト表示" && Rows("StaticListTable") == 39; }));
  EXPECT_EQ(Txt("StaticSeed"), HexSeed(hit.dateSeed));
  EXPECT_EQ(Txt("StaticFirst"), "0");
  ASSERT_GE(Table("StaticListTable")->CurrentRow(), 0);
  EXPECT_EQ(Model("StaticListTable")->Row(Table("StaticListTable")->CurrentRow()).frame, 18);
  EXPECT_EQ(Model("StaticListTable")->Row(Table("StaticListTable")->CurrentRow()).pid, want.pid);
  EXPECT_EQ(Model("StaticListTable")->Row(Table("StaticListTable")->CurrentRow()).ivs, want.ivs);

  // The other date seeds of the row, one of them into the list.
  SelectModelRow("StaticSearchTable", found);
  Trigger("StaticSearchDates");
  ASSERT_GT(Rows("StaticDatesTable"), 2);
  Table("StaticDatesTable")->selectRow(2);
  const std::string other = Cell("StaticDatesTable", 2, 0);
  Trigger("StaticDatesToList");
  ASSERT_TRUE(WaitUntil([&] { return Txt("StaticListRun") == "リスト表示" && Rows("StaticListTable") == 41; }));
  EXPECT_EQ(Txt("StaticSeed"), other);
  ASSERT_GE(Table("StaticListTable")->CurrentRow(), 0);
  EXPECT_EQ(Model("StaticListTable")->Row(Table("StaticListTable")->CurrentRow()).pid, want.pid);

  // From a seed the list page sent, the time page's rows go to the list page only.
  Trigger("StaticSearchToList");
  ASSERT_TRUE(WaitUntil([&] { return Txt("StaticListRun") == "リスト表示"; }));
  EXPECT_EQ(Txt("StaticSeed"), HexSeed(hit.dateSeed));
  W<QLineEdit>("ListSeed")->setText("0x01020304");
  Click("ListSeedToTime");
  ASSERT_GT(Rows("TimeTable"), 0);
  Table("TimeTable")->selectRow(0);
  Trigger("TimeTableToList");
  EXPECT_EQ(CurrentPage(), "list");
  EXPECT_EQ(Txt("StaticSeed"), HexSeed(hit.dateSeed));

  // Nor once the user types a seed over the one the static page sent.
  SelectModelRow("StaticSearchTable", found);
  Trigger("StaticSearchToTime");
  QLineEdit* timeSeed = W<QLineEdit>("TimeSeed");
  timeSeed->clear();
  QTest::keyClicks(timeSeed, "0x05060708");
  Click("TimeSeedToTime");
  ASSERT_GT(Rows("TimeTable"), 0);
  Table("TimeTable")->selectRow(0);
  Trigger("TimeTableToList");
  EXPECT_EQ(CurrentPage(), "list");
  EXPECT_EQ(Txt("StaticSeed"), HexSeed(hit.dateSeed));
  EXPECT_TRUE(desktop_.messages.empty());
}

// The hunt: Platinum Giratina, Synchronize いじっぱり, nature いじっぱり,
// IVs 30-31/30-31/20-31/0-31/20-31/20-31 and the default limit of 1,000. The
// table shows the best spreads (H31/A31 from its first row on; the search
// once went up from the lowest IVs and showed none of them), one row per
// encounter with its nearest initial seed and the count of the others, which
// the "other initial seeds" view lists; the status names what was left out.
TEST_F(StaticTest, CappedSearchKeepsSpreadsWithH31A31InView) {
  const int tpl = FindStaticTemplate(2, "ギラティナ/やぶれたせかい");
  ChooseTemplate(2, tpl);
  Check("StaticSearchLead0", false);
  Check("StaticSearchLead1", true);
  Choose("StaticSearchSync", "いじっぱり");
  Choose("StaticNature", "いじっぱり");
  const char* ivs[6] = {"30-31", "30-31", "20-31", "0-31", "20-31", "20-31"};  // H A B C D S
  for (int d = 0; d < 6; ++d) Type(("StaticIV" + std::to_string(d)).c_str(), ivs[d]);
  EXPECT_EQ(Txt("StaticMax"), "1000");
  RunAndWait("StaticSearchRun", "検索");
  ASSERT_EQ(Rows("StaticSearchTable"), 1000);

  StaticSearchRequest r;
  r.tpl = tpl;
  r.leads = {false, true, false, false};
  r.syncNature = 3;
  r.filter.natures = 1u << 3;
  r.filter.ivAllowed = {IvRangeMask(30, 31), IvRangeMask(30, 31), IvRangeMask(20, 31),
                        IvRangeMask(20, 31), IvRangeMask(0, 31),  IvRangeMask(20, 31)};
  r.dateSeeds = 10;
  std::vector<std::string> lines;
  const StaticOutcome out = SearchStatic(r, [&lines](std::vector<StaticRow>&& b) {
    for (const StaticRow& row : b) lines.push_back(TsvLine(StaticSearchColumns(), row));
  });
  EXPECT_EQ(ViewLines("StaticSearchTable"), lines);
  for (int row = 0; row < 1000; row += 37) {
    EXPECT_EQ(Cell("StaticSearchTable", row, 11), "31") << row;  // H
    EXPECT_EQ(Cell("StaticSearchTable", row, 12), "31") << row;  // A
  }
  EXPECT_EQ(Txt("StaticSearchStatus"), "1000件　" + RowLimitNote(out.capIvs, r.filter.ivAllowed));
  EXPECT_NE(Txt("StaticSearchStatus").find("通りの組み合わせは調べていません"), std::string::npos);

  // The row's count of other initial seeds, and the view that lists them.
  const StaticRow first = Model("StaticSearchTable")->Row(0);
  EXPECT_EQ(first.otherDates, 9);
  SelectModelRow("StaticSearchTable", 0);
  Trigger("StaticSearchDates");
  ASSERT_GE(Rows("StaticDatesTable"), first.otherDates + 1);
  EXPECT_EQ(Cell("StaticDatesTable", 0, 0), HexSeed(first.dateSeed));
  EXPECT_EQ(Cell("StaticDatesTable", 0, 1), std::to_string(first.frame));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(StaticTest, StopAnswersAndAListStopsASearch) {
  ChooseTemplate(2, FindStaticTemplate(2, "ヒードラン"));
  for (int l = 0; l < kStaticLeadCount; ++l) Check(("StaticSearchLead" + std::to_string(l)).c_str(), true);
  // Shiny rows only: they come early but never reach the row limit, so the
  // run lasts seconds on a busy machine too.
  Check("StaticShiny", true);
  Type("StaticMax", "1000000");
  Click("StaticSearchRun");
  EXPECT_EQ(Txt("StaticSearchRun"), "中断");
  ASSERT_TRUE(WaitUntil([&] { return Rows("StaticSearchTable") > 0; }));
  Click("StaticSearchRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("StaticSearchRun") == "検索"; }));
  EXPECT_GT(Rows("StaticSearchTable"), 0);
  EXPECT_EQ(Txt("StaticSearchStatus"), "中断しました (" + std::to_string(Rows("StaticSearchTable")) + " 件)");
  // A list started during a search stops it; the window closes during a run.
  Click("StaticSearchRun");
  Type("StaticCount", "10000000");
  Check("StaticShiny", false);
  Click("StaticListRun");
  EXPECT_EQ(Txt("StaticListRun"), "中断");
  ASSERT_TRUE(WaitUntil([&] { return Txt("StaticSearchRun") == "検索"; }));
  form_.reset();
}

TEST_F(StaticTest, IvSetsFromTheCalculatorFillTheSearch) {
  auto* page = form_->findChild<StaticPage*>();
  ASSERT_NE(page, nullptr);
  IvNarrowing n;
  n.sets[0] = 1u << 31;                      // HP
  n.sets[3] = IvRangeMask(0, 3) | 1u << 31;  // Speed, shown last
  n.sets[4] = 0b1010;                        // Sp. Attack
  n.hiddenPowerType = 13;
  n.hiddenPowerPower = 60;
  page->takeIvSets(n);
  EXPECT_EQ(W<QTabWidget>("StaticTools")->currentIndex(), 1);
  const std::pair<const char*, const char*> want[] = {{"StaticIV0", "31"},
                                                      {"StaticIV1", "0-31"},
                                                      {"StaticIV2", "0-31"},
                                                      {"StaticIV3", "1/3"},
                                                      {"StaticIV4", "0-31"},
                                                      {"StaticIV5", "0-3/31"},
                                                      {"StaticHPType", kHiddenPowerTypeNames[13]},
                                                      {"StaticHPPower", "60"}};
  for (const auto& [edit, text] : want) EXPECT_EQ(Txt(edit), text) << edit;
  // The search reads them: every row within the sets.
  ChooseTemplate(1, FindStaticTemplate(1, "ユクシー"));
  RunAndWait("StaticSearchRun", "検索");
  auto* model = Model("StaticSearchTable");
  EXPECT_TRUE(desktop_.messages.empty());
  ASSERT_GT(model->Count(), 0);
  for (int i = 0; i < model->Count(); ++i) {
    const cIVs ivs(model->Row(i).ivs);
    EXPECT_EQ(ivs.HP(), 31u);
    EXPECT_TRUE(n.sets[3] >> ivs.Spe() & 1);
    EXPECT_TRUE(ivs.SpA() == 1 || ivs.SpA() == 3);
    EXPECT_EQ(ivs.HiddenPowerType(), 13);
    EXPECT_GE(ivs.HiddenPowerPower(), 60);
  }
}

TEST_F(StaticTest, ManaphyEggIvsAtAFrameAndThePidAfterHatching) {
  const int egg = FindStaticTemplate(2, "マナフィ");
  Type("StaticManaphySeed", "0x12345678");
  Type("StaticManaphyFrame", "40");
  Click("StaticManaphyIVsRun");
  const cIVs ivs(StaticAt(egg, StaticLead::None, 0, JumpAhead(0x12345678, 40)).ivs);
  EXPECT_EQ(Txt("StaticManaphyIVs"), "個体値 " + ivs.Text() + "　めざパ " + ivs.HiddenPowerTypeName() + " " +
                                         std::to_string(ivs.HiddenPowerPower()));
  struct Case {
    const char* pid;
    const char* tid;
    const char* sid;
  } cases[] = {{"0x12345678", "0", "0"}, {"0x12341234", "0", "0"}, {"0xABCD1234", "12345", "54321"}};
  for (const Case& c : cases) {
    Type("StaticManaphyPid", c.pid);
    Type("StaticTID", c.tid);
    Type("StaticSID", c.sid);
    Click("StaticManaphyHatchRun");
    const ManaphyHatch h = HatchManaphy(StrToU32(c.pid), StrToU32(c.tid), StrToU32(c.sid));
    EXPECT_NE(Txt("StaticManaphyResult").find(HexSeed(h.pid) + "　性格 " + kNatureNames[h.pid % 25]), std::string::npos)
        << c.pid;
    EXPECT_EQ(Txt("StaticManaphyResult").find("振り直しなし") != std::string::npos, h.rerolls == 0) << c.pid;
  }
}

TEST_F(StaticTest, FieldsThatHoldNoNumberAreNamed) {
  struct Case {
    const char* edit;
    const char* text;
    const char* button;
  } cases[] = {{"StaticSeed", "0xZZ", "StaticListRun"},
               {"StaticCount", "1a", "StaticListRun"},
               {"StaticIV0", "40", "StaticListRun"},
               {"StaticIV5", "32", "StaticSearchRun"},
               {"StaticTID", "70000", "StaticSearchRun"},
               {"StaticLowMin", "1g", "StaticSearchRun"},
               {"StaticMax", "0", "StaticSearchRun"},
               {"StaticManaphyPid", "xyz", "StaticManaphyHatchRun"},
               {"StaticManaphyFrame", "-1", "StaticManaphyIVsRun"}};
  for (const Case& c : cases) {
    const std::string before = Txt(c.edit);
    Type(c.edit, c.text);
    desktop_.messages.clear();
    Click(c.button);
    ASSERT_EQ(desktop_.messages.size(), 1u) << c.edit;
    EXPECT_NE(desktop_.messages[0].find(std::string("'") + c.text + "'"), std::string::npos) << desktop_.messages[0];
    EXPECT_EQ(Txt("StaticListRun"), "リスト表示");
    EXPECT_EQ(Txt("StaticSearchRun"), "検索");
    Type(c.edit, before);
  }
}

TEST_F(StaticTest, TheTrainerProfileFillsIdsAndADsVersion) {
  AddProfile("12345", "54321", 1, "パール用");
  EXPECT_EQ(Txt("StaticTID"), "12345");
  EXPECT_EQ(Txt("StaticSID"), "54321");
  EXPECT_EQ(Txt("StaticVersion"), "パール");
  // A GBA game leaves the version as it is.
  AddProfile("12345", "54321", 4, "エメラルド用");
  EXPECT_EQ(Txt("StaticVersion"), "パール");
  // The shiny filter reads the IDs.
  ChooseTemplate(1, FindStaticTemplate(1, "ナエトル"));
  Check("StaticShiny", true);
  Type("StaticCount", "30000");
  RunAndWait("StaticListRun", "リスト表示");
  auto* model = Model("StaticListTable");
  ASSERT_GT(model->Count(), 0);
  for (int i = 0; i < model->Count(); ++i) EXPECT_TRUE(IsShinyPID(model->Row(i).pid, 12345, 54321));
}

TEST_F(StaticTest, InputsComeBackAfterARestartInTheirOwnSection) {
  form_.reset();
  EXPECT_EQ(ReadFile(SettingsPath()).find("[Static]"), std::string::npos);  // a fresh start writes nothing there
  form_ = std::make_unique<TForm1>(&desktop_);
  // The profile's version (Diamond) comes back with the profile.
  ChooseTemplate(0, FindStaticTemplate(0, "ヒードラン"));
  Choose("StaticLead", "メロメロボディ♂");
  Choose("StaticGender", "♀");
  Type("StaticIV4", "30/31");
  form_.reset();
  const std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("[Static]\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("StaticIV4=30/31\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("StaticCount="), std::string::npos);  // still at its default
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("StaticTemplate"), "ヒードラン");
  EXPECT_EQ(Txt("StaticLead"), "メロメロボディ♂");
  EXPECT_EQ(Txt("StaticGender"), "♀");
  EXPECT_EQ(Txt("StaticIV4"), "30/31");
  EXPECT_TRUE(desktop_.messages.empty());
}

// Giratina's templates were kept as "ギラティナ/<place in English>" before
// the places had Japanese names: such a file (with a Platinum profile, whose
// version the page takes at start-up) still gives the template and the lead
// chosen with it.
TEST_F(StaticTest, ATemplateKeptUnderItsFormerNameComesBack) {
  form_.reset();
  {
    std::ofstream f(SettingsPath(), std::ios::binary);
    f << cp932::FromUtf8(
        "[Profiles]\r\nCount=1\r\nName1=プラチナ用\r\nVersion1=プラチナ\r\n"
        "[Static]\r\nStaticVersion=プラチナ\r\nStaticTemplate=ギラティナ/Distortion World\r\n"
        "StaticLead=シンクロ\r\n");
  }
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("StaticTemplate"), "ギラティナ/やぶれたせかい");
  EXPECT_EQ(Txt("StaticLead"), "シンクロ");
  EXPECT_NE(Txt("StaticNote").find("場所: やぶれたせかい"), std::string::npos) << Txt("StaticNote");
}

}  // namespace
