#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTabWidget>
#include <algorithm>

#include "app/settings.h"
#include "core/prng.h"
#include "fixture.h"
#include "honey/gui/honeypage.h"
#include "honey/gui/radargrid.h"
#include "honey/honey.h"
#include "honey/radar.h"
#include "platform/convert.h"
#include "wild/wilddata.h"

namespace {

class HoneyTest : public TabbedPageTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    QTabWidget* tabs = W<QTabWidget>("page");
    tabs->setCurrentWidget(W<QWidget>("TabSheetHoney"));
  }
  void Choose(const char* combo, const std::string& item) {
    QComboBox* c = W<QComboBox>(combo);
    const int i = c->findText(QString::fromStdString(item));
    ASSERT_GE(i, 0) << combo << " " << item;
    c->setCurrentIndex(i);
  }
  // Runs the tool of the button and waits for its caption to come back.
  void RunAndWait(const char* button) {
    const std::string caption = Txt(button);
    Click(button);
    ASSERT_TRUE(WaitUntil([&] { return Txt(button) == caption; })) << button;
  }
  // The profile bar's IDs and game, saved into the current profile.
  void SaveProfile(const std::string& tid, const std::string& sid, int version) {
    Type("ProfileTID", tid);
    Type("ProfileSID", sid);
    W<QComboBox>("ProfileVersion")->setCurrentIndex(version);
    WindowTest::Click("ProfileSave");
  }
  template <class Row>
  ResultModel<Row>* Model(const char* table) {
    return dynamic_cast<ResultModel<Row>*>(Table(table)->Model());
  }
  void SelectRow(const char* table, int modelRow) {
    ResultTable* t = Table(table);
    t->selectRow(t->Proxy()->mapFromSource(t->Model()->index(modelRow, 0)).row());
  }
  template <class Row>
  static std::vector<std::string> Lines(const std::vector<TableColumn<Row>>& cols, const std::vector<Row>& rows) {
    std::vector<std::string> lines;
    for (const Row& r : rows) lines.push_back(TsvLine(cols, r));
    return lines;
  }
  template <class Row, class Request, class Outcome>
  static std::vector<Row> Collect(const Request& r,
                                  Outcome (*run)(const Request&, const std::function<void(std::vector<Row>&&)>&)) {
    std::vector<Row> rows;
    run(r, [&rows](std::vector<Row>&& b) { rows.insert(rows.end(), b.begin(), b.end()); });
    return rows;
  }
  // Every tile of the grid as the engine says it is drawn.
  void ExpectGridShows(const RadarSetup& s) {
    RadarGrid* grid = W<RadarGrid>("RadarGrid");
    for (int z = 0; z < 9; ++z)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(grid->CellAt(x, z), RadarCellAt(s, x, z)) << x << "," << z;
  }
};

TEST_F(HoneyTest, MunchlaxTreesFollowTheProfile) {
  struct Case {
    const char* tid;
    const char* sid;
    int version;  // the profile bar's list
    const char* shownVersion;
    bool threeTrees;
  };
  const Case cases[] = {
      {"12345", "54321", 1, "パール", false},
      {"0", "2", 2, "プラチナ", true},          // the bump makes tree 2 twice
      {"4660", "22136", 3, "プラチナ", false},  // a GBA game leaves the version as it was
  };
  for (const Case& c : cases) {
    SaveProfile(c.tid, c.sid, c.version);
    EXPECT_EQ(Txt("HoneyTID"), c.tid);
    EXPECT_EQ(Txt("HoneySID"), c.sid);
    EXPECT_EQ(Txt("HoneyVersion"), c.shownVersion);
    const std::string shown = Txt("HoneyMunchlax");
    for (uint8_t tree :
         MunchlaxTrees(static_cast<uint32_t>(StrToInt64(c.tid)), static_cast<uint32_t>(StrToInt64(c.sid))))
      EXPECT_NE(shown.find(kHoneyTrees[tree].nameJa), std::string::npos) << c.tid << " " << shown;
    EXPECT_EQ(shown.find("3本") != std::string::npos, c.threeTrees) << shown;
  }
  // Typing an ID shows its trees at once; a bad one says what is wanted.
  Type("HoneyTID", "12345");
  Type("HoneySID", "54321");
  EXPECT_NE(Txt("HoneyMunchlax").find(kHoneyTrees[15].nameJa), std::string::npos);
  Type("HoneySID", "70000");
  EXPECT_NE(Txt("HoneyMunchlax").find("0～65535"), std::string::npos);
  EXPECT_EQ(Txt("HoneyTimerNote"), kHoneyTimerNote);
}

TEST_F(HoneyTest, SlatheringAMunchlaxTreeListsTheEngineRows) {
  SaveProfile("12345", "54321", 2);  // tree 2 is one of this trainer's Munchlax trees
  W<QComboBox>("HoneyTree")->setCurrentIndex(2);
  EXPECT_NE(Txt("HoneyMunchlax").find("選んだ木はゴンベの木です"), std::string::npos);
  Choose("HoneySameTree", "同じ木 (ゴンベ)");
  Type("HoneySlatherSeed", "0xC0FFEE11");
  Type("HoneySlatherFirst", "5");
  Type("HoneySlatherCount", "400");
  W<QCheckBox>("HoneyGroup0")->setChecked(false);
  RunAndWait("HoneySlatherRun");
  SlatherRequest r;
  r.version = 2;
  r.tree = 2;
  r.tid = 12345;
  r.sid = 54321;
  r.stored = {true, TreeGroup::Munchlax};
  r.seed = 0xC0FFEE11;
  r.firstFrame = 5;
  r.frameCount = 400;
  r.groups = {false, true, true, true};
  const auto want = Collect<SlatherRow>(r, ListSlathering);
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(ViewLines("HoneySlatherTable"), Lines(SlatherColumns(), want));
  EXPECT_EQ(Txt("HoneySlatherStatus"), std::to_string(want.size()) + "件");

  // A row's group and slot go to the battle tools, with the species they hold.
  const auto pick = std::find_if(
      want.begin(), want.end(), [](const SlatherRow& row) { return row.s.group == TreeGroup::Rare && row.s.slot > 0; });
  ASSERT_NE(pick, want.end());
  SelectRow("HoneySlatherTable", static_cast<int>(pick - want.begin()));
  Trigger("HoneySlatherToBattle");
  EXPECT_EQ(Txt("HoneyGroup"), "レア");
  EXPECT_EQ(Txt("HoneySlot"), std::to_string(pick->s.slot));
  EXPECT_EQ(Txt("HoneySlotSpecies"), kSpecies[pick->s.dex].name);
  EXPECT_EQ(W<QTabWidget>("HoneyTools")->currentIndex(), 1);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(HoneyTest, BattleListSearchAndTheSearchRowToTheTimePage) {
  SaveProfile("12345", "54321", 1);
  Choose("HoneyGroup", "ゴンベ");
  Choose("HoneyLead", "メロメロボディ♀");
  Type("HoneyBattleSeed", "0x0BADF00D");
  Type("HoneyBattleCount", "300");
  RunAndWait("HoneyBattleRun");
  HoneyBattleRequest r;
  r.version = 1;
  r.lead = CreatureLead::CuteCharmFemale;
  r.tid = 12345;
  r.sid = 54321;
  r.seed = 0x0BADF00D;
  r.frameCount = 300;
  const auto list = Collect<HoneyBattleRow>(r, ListHoneyBattles);
  EXPECT_EQ(ViewLines("HoneyBattleTable"), Lines(HoneyBattleColumns(), list));

  // One battle of the list, looked for by its IVs with a Cute Charm lead.
  const HoneyBattle want = list[17].b;
  W<QCheckBox>("HoneySearchLead0")->setChecked(false);
  W<QCheckBox>("HoneySearchLead3")->setChecked(true);
  const int storage[6] = {0, 1, 2, 4, 5, 3};  // display H A B C D S
  for (int d = 0; d < 6; ++d) {
    const std::string iv = std::to_string((want.ivs >> (5 * storage[d])) & 31);
    Type(("HoneyIVMin" + std::to_string(d)).c_str(), iv);
    Type(("HoneyIVMax" + std::to_string(d)).c_str(), iv);
  }
  Type("HoneyLowMax", "0xFFFF");
  RunAndWait("HoneySearchRun");
  auto* model = Model<HoneyBattleRow>("HoneySearchTable");
  int found = -1;
  for (int i = 0; i < model->Count(); ++i)
    if (model->Row(i).b.seed == want.seed) found = i;
  ASSERT_GE(found, 0);
  const HoneyBattleRow hit = model->Row(found);
  EXPECT_EQ(hit.b.pid, want.pid);
  ASSERT_GE(hit.frame, 0);
  EXPECT_EQ(JumpAhead(hit.dateSeed, static_cast<uint32_t>(hit.frame)), want.seed);
  SelectRow("HoneySearchTable", found);
  Trigger("HoneySearchToTime");
  EXPECT_EQ(W<QTabWidget>("page")->currentWidget()->objectName().toStdString(), "TabSheetTime");
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(hit.dateSeed));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(HoneyTest, RadarGridDrawsTheShinyPatchWhereTheEngineHasIt) {
  // A seed whose patches at chain 40 hold a shiny one.
  uint32_t seed = 0x5EED0000;
  RadarSetup want = RadarPatchesAt(seed, 40, RadarStart::Use);
  const auto shinyPatch = [](const RadarSetup& s) {
    for (const RadarPatch& p : s.patches)
      if (p.shiny) return &p;
    return static_cast<const RadarPatch*>(nullptr);
  };
  while (!shinyPatch(want)) want = RadarPatchesAt(++seed, 40, RadarStart::Use);
  Type("RadarSeed", HexSeed(seed));
  Type("RadarChain", "40");
  Type("RadarListFirst", "0");
  Type("RadarListCount", "3");
  RunAndWait("RadarListRun");
  ASSERT_EQ(Rows("RadarListTable"), 3);
  RadarGrid* grid = W<RadarGrid>("RadarGrid");
  ASSERT_TRUE(WaitUntil([&] { return grid->HasSetup(); }));
  const RadarPatch& p = *shinyPatch(want);
  EXPECT_EQ(grid->CellAt(p.x, p.z), RadarCellKind::ShinyPatch);
  EXPECT_EQ(grid->CellAt(4, 4), RadarCellKind::Player);
  ExpectGridShows(want);
  // Drawn in the shiny colour, unlike the chain's other patches.
  const QImage picture = grid->grab().toImage();
  EXPECT_EQ(picture.pixelColor(grid->CellRect(p.x, p.z).center()), RadarGrid::ColorOf(RadarCellKind::ShinyPatch));
  EXPECT_EQ(picture.pixelColor(grid->CellRect(4, 4).center()), RadarGrid::ColorOf(RadarCellKind::Player));
  EXPECT_NE(RadarGrid::ColorOf(RadarCellKind::ShinyPatch), RadarGrid::ColorOf(RadarCellKind::Patch));

  // Another row chosen: its patches are drawn.
  SelectRow("RadarListTable", 2);
  ExpectGridShows(RadarPatchesAt(NextSeed(NextSeed(seed)), 40, RadarStart::Use));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(HoneyTest, PlannerRowsAndTheChainStepAfterABattle) {
  Type("RadarSeed", "0x12345678");
  Type("RadarChains", "1, 40");
  Type("RadarPlanCount", "20000");
  Choose("RadarStart", "捕まえた後");
  W<QCheckBox>("RadarRing3")->setChecked(false);
  RunAndWait("RadarPlanRun");
  RadarPlanRequest plan;
  plan.seed = 0x12345678;
  plan.frameCount = 20000;
  plan.chains = {1, 40};
  plan.start = RadarStart::AfterCapture;
  plan.activeRings = 0x7;
  const auto planned = Collect<RadarPlanRow>(plan, PlanRadar);
  ASSERT_FALSE(planned.empty());
  EXPECT_EQ(ViewLines("RadarPlanTable"), Lines(RadarPlanColumns(), planned));
  SelectRow("RadarPlanTable", 0);
  RadarGrid* grid = W<RadarGrid>("RadarGrid");
  EXPECT_EQ(grid->CellAt(planned[0].x, planned[0].z), RadarCellKind::ShinyPatch);

  // A Snover chain at 10: a patch's creature, then the patches after catching it.
  W<QCheckBox>("RadarChainKept")->setChecked(true);
  Type("RadarSpecies", "ユキカブリ");
  Type("RadarLevel", "33");
  Type("RadarChain", "10");
  Type("RadarCreatureCount", "5");
  Choose("RadarBattleEnd", "捕まえた後");
  RunAndWait("RadarCreatureRun");
  ASSERT_EQ(Rows("RadarCreatureTable"), 5);
  SelectRow("RadarCreatureTable", 3);
  Trigger("RadarCreatureNext");
  PatchCreatureSettings s;
  s.chainKept = true;
  s.chain = {459, 33, {"", "とけないこおり"}};
  const ChainStep step = StepIntoPatch(JumpAhead(0x12345678, 3), s, 11, RadarStart::AfterCapture, 0x7);
  EXPECT_EQ(Model<PatchCreatureRow>("RadarCreatureTable")->Row(3).c.pid, step.creature.pid);
  ExpectGridShows(step.next);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(HoneyTest, BadFieldsAreRefusedNamingTheirText) {
  const struct {
    const char* edit;
    const char* text;
    const char* run;
  } cases[] = {
      {"HoneySlatherSeed", "xyz", "HoneySlatherRun"},
      {"HoneyIVMin2", "40", "HoneyBattleRun"},
      {"HoneyMax", "0", "HoneySearchRun"},
      {"RadarChain", "1000", "RadarListRun"},
      {"RadarSpecies", "だれか", "RadarCreatureRun"},
      {"RadarChains", "1,,2", "RadarPlanRun"},
  };
  W<QCheckBox>("RadarChainKept")->setChecked(true);
  for (const auto& c : cases) {
    const std::string before = Txt(c.edit);
    Type(c.edit, c.text);
    desktop_.messages.clear();
    Click(c.run);
    ASSERT_EQ(desktop_.messages.size(), 1u) << c.edit;
    EXPECT_NE(desktop_.messages[0].find(c.text), std::string::npos) << desktop_.messages[0];
    EXPECT_FALSE(ToolRun::AnyRunning());
    Type(c.edit, before);
  }
}

TEST_F(HoneyTest, InputsComeBackAfterARestartInTheirOwnSection) {
  Type("RadarSeed", "0x12345678");
  Type("HoneyIVMin3", "20");
  Choose("HoneyTree", kHoneyTrees[7].nameJa);
  Choose("RadarStart", "倒した後");
  form_.reset();
  const std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("[Honey]\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("RadarListCount="), std::string::npos);  // still at its default
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("RadarSeed"), "0x12345678");
  EXPECT_EQ(Txt("HoneyIVMin3"), "20");
  EXPECT_EQ(Txt("HoneyTree"), kHoneyTrees[7].nameJa);
  EXPECT_EQ(Txt("RadarStart"), "倒した後");
  EXPECT_TRUE(desktop_.messages.empty());
}

}  // namespace
