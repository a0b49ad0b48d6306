// Long runs of the pages with tables and of the Sweet Scent page: each shows
// in the window's status bar, a click on its button asks it to stop without
// waiting for it, and closing the window ends it and saves the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QStatusBar>

#include "app/settings.h"
#include "fixture.h"

namespace {

class LongRunTest;

struct LongRun {
  const char* name;
  // Types the inputs of a run that lasts far longer than the test.
  std::function<void(LongRunTest&)> setUp;
  const char* button;
  const char* caption;   // the button's caption when no run lasts
  const char* unit;      // of the status bar's rate
  const char* status;    // the page's own label of the run, or null
  const char* settings;  // a line of settei.ini the inputs leave
};

void PrintTo(const LongRun& run, std::ostream* os) { *os << run.name; }

class LongRunTest : public TabbedPageTest, public ::testing::WithParamInterface<LongRun> {
 public:
  using TabbedPageTest::Click;
  using TabbedPageTest::Type;
  using WindowTest::W;
  void Check(const char* box) { W<QCheckBox>(box)->setChecked(true); }

 protected:
  void StartRun() {
    GetParam().setUp(*this);
    Click(GetParam().button);
    ASSERT_EQ(Txt(GetParam().button), "中断");
  }
  // The status bar shows the run: a share above 0 and a rate in its unit.
  bool StatusBarShowsTheRun() {
    auto* bar = W<QProgressBar>("RunProgress");
    return WaitUntil([&] {
      return bar->value() > 0 && Txt("RunRate").find(std::string(" ") + GetParam().unit + "/秒") != std::string::npos;
    });
  }
};

const LongRun kRuns[] = {
    {"WildSearch",
     [](LongRunTest& p) {
       // Every IV combination, no lead, shiny ones only: rows are rare and the
       // run takes seconds (with every lead it reaches the row limit at once).
       p.Check("WildShiny");
       p.Type("WildMax", "1000000");
     },
     "WildSearchRun", "検索", "組", "WildSearchStatus", "WildMax=1000000\r\n"},
    {"IdSearch",
     [](LongRunTest& p) {
       p.Type("IdDelayMin", "0");
       p.Type("IdDelayMax", "999999");
       p.Type("IdTID", "1");
     },
     "IdRun", "検索", "シード", "IdStatus", "IdDelayMax=999999\r\n"},
    {"EggSearch",
     [](LongRunTest& p) {
       // A year of boots over 100,000 delays; shiny eggs of one nature only,
       // so the row limit is far away.
       p.Type("EggDelayMin", "0");
       p.Type("EggDelayMax", "99999");
       p.Check("EggShiny");
       p.Check("EggNature00");
     },
     "EggRun", "検索", "シード", "EggStatus", "EggDelayMax=99999\r\n"},
    {"GbaIdSearch",
     [](LongRunTest& p) {
       // Ruby/Sapphire: every boot seed over 1,000,000 advances each.
       p.W<QComboBox>("GbaIdGame")->setCurrentIndex(0);
       p.Type("GbaIdWantTID", "1");
       p.Type("GbaIdWantSID", "2");
       p.Type("GbaIdAdvMax", "999999");
     },
     "GbaIdSearchRun", "検索", "消費", "GbaIdStatus", "GbaIdAdvMax=999999\r\n"},
    {"SweetScentList",
     [](LongRunTest& p) {
       p.Type("L2Counter", "2147483647");
       p.Check("L2Shiny");
     },
     "Button29", "リスト出力", "フレーム", nullptr, "L2Counter=2147483647\r\n"},
};

TEST_P(LongRunTest, ShowsInTheStatusBarAndStopsWithoutWaiting) {
  form_->show();
  StartRun();
  ASSERT_TRUE(StatusBarShowsTheRun()) << Txt("RunRate");
  // The click handler's own time: it asks the run to stop and returns.
  QAbstractButton* button = W<QAbstractButton>(GetParam().button);
  QElapsedTimer handler;
  handler.start();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_LT(handler.elapsed(), 100);
  ASSERT_TRUE(WaitUntil([&] { return Txt(GetParam().button) == GetParam().caption; }));
  const std::string said = form_->findChild<QStatusBar*>("StatusBar")->currentMessage().toStdString();
  EXPECT_EQ(said.rfind("中断しました (", 0), 0u) << said;
  // A run of rows says how many it kept in its status too.
  if (GetParam().status) {
    EXPECT_EQ(Txt(GetParam().status), said);
  }
  EXPECT_FALSE(ToolRun::AnyRunning());
  QTRY_COMPARE(Txt("RunRate"), std::string());
}

TEST_P(LongRunTest, ClosingTheWindowStopsTheRunAndSavesTheSettings) {
  form_->show();
  StartRun();
  ASSERT_TRUE(StatusBarShowsTheRun()) << Txt("RunRate");
  form_->close();
  EXPECT_FALSE(ToolRun::AnyRunning());
  form_.reset();
  EXPECT_NE(ReadFile(SettingsPath()).find(GetParam().settings), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Pages, LongRunTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<LongRun>& i) { return std::string(i.param.name); });

}  // namespace
