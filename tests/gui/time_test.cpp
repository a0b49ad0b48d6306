/*
 * Drives the time page of the real window through its widgets and holds what the tables, fields
 * and files show against the core functions called directly with the same inputs. The usual path
 * is to type into named fields, click a button and compare the view's lines with rows formatted by
 * the same column definitions. A search on its own thread is waited for by its button's caption,
 * which turns back when the run ends. Seeds are mostly planted with InitialSeed from a known date
 * and delay, so the row to look for is known beforehand. desktop_ records messages, clipboard and
 * save dialogs; destroying form_ writes the inputs, and a new form_ reads them back.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "app/settings.h"
#include "core/chatot.h"
#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"
#include "fixture.h"
#include "lists/inverselist.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/qt/resulttable.h"
#include "timing/timing.h"

namespace {

// Fixture for the time page: it formats engine rows the way the view shows them, clicks table
// headers and reads which tabs are in front.
class TimeTest : public TabbedPageTest {
 protected:
  // The base set-up has to come first, because form_ is used right after it. The window is shown
  // since the tests click on header pixels and measure column widths.
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
  }
  // Gives the expected text of a table: engine rows in engine order through the page's own column
  // definitions. A comparison with ViewLines therefore checks both the content and the order of
  // the rows.
  template <class R>
  std::vector<std::string> EngineLines(const std::vector<TableColumn<R>>& cols, const std::vector<R>& rows) {
    std::vector<std::string> lines;
    for (const R& r : rows) lines.push_back(TsvLine(cols, r));
    return lines;
  }
  // The click goes to the header's viewport, as section positions are counted in its coordinates.
  // Five pixels in from the left edge and from the top lands inside the section and not on its
  // border, where a press would start a resize.
  void ClickHeader(const char* table, int col) {
    QHeaderView* h = Table(table)->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, 5));
  }
  // Every column is as wide as its header and the cells of the first rows:
  // nothing is cut off.
  void ExpectColumnsShowAll(const char* name) {
    ResultTable* t = Table(name);
    const QFontMetrics header = t->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = t->fontMetrics();
    // A table with fewer than 20 rows is checked whole; in a longer one a wide cell further down
    // may still be cut off without failing the test.
    const int rows = std::min(Rows(name), 20);
    for (int c = 0; c < t->Model()->ColumnCount(); ++c) {
      const QString head = QString::fromStdString(t->Model()->Header(c));
      EXPECT_GE(t->columnWidth(c), header.horizontalAdvance(head)) << head.toStdString();
      for (int r = 0; r < rows; ++r) {
        const QString cell = QString::fromStdString(Cell(name, r, c));
        EXPECT_GE(t->columnWidth(c), cells.horizontalAdvance(cell)) << cell.toStdString();
      }
    }
  }
  // The tests meet index 0 as the list page, 4 as the time page and 5 as the wild page, so a new
  // tab put in between shifts these numbers.
  int MainTab() { return W<QTabWidget>("page")->currentIndex(); }
  // Index 0 is the seed-to-time tool, 1 the calibration and 2 the Chatot tool.
  int Tool() { return W<QTabWidget>("TimeTools")->currentIndex(); }
};

// Plants a time and a delay, asks for the times of the seed they make and follows the resulting
// table through sorting, copying and saving.
TEST_F(TimeTest, SeedToTimesListsTheMakingRowSortsCopiesAndSaves) {
  const DateTime t{2026, 3, 14, 10, 15, 9};
  const uint32_t seed = InitialSeed(t, 5000);
  Type("TimeSeed", HexSeed(seed));
  Type("TimeYear", "2026");
  Type("TimeMonth", "3");
  Click("TimeSeedToTime");
  // Year and month repeat what was typed. The 0 and -1 stand for the day and second fields left
  // untouched; 0 would not do for the second, being a real one.
  SeedToTimeRequest r{seed, 2026, 3, 0, -1};
  const SeedToTimeResult want = SeedToTimes(r);
  EXPECT_EQ(ViewLines("TimeTable"), EngineLines(TimeColumns(), want.rows));
  EXPECT_EQ(Txt("TimeSummary"), want.summary);
  // Equality with the engine alone would also hold if both sides missed the planted time, so its
  // row is looked for by itself.
  const std::string row = TsvLine(TimeColumns(), TimeRow{t, 5000, seed, CoinFlipBits(seed)});
  const auto lines = ViewLines("TimeTable");
  ASSERT_NE(std::find(lines.begin(), lines.end(), row), lines.end());
  ExpectColumnsShowAll("TimeTable");  // the coin flips among them

  // Sorted by time, latest first.
  ClickHeader("TimeTable", 1);
  // The second click on the same header turns the ascending order of the first into a descending
  // one.
  ClickHeader("TimeTable", 1);
  std::string latest;
  // The latest time is found by comparing text, and so is the order below. That works because
  // times written with two digits a part sort as text in time order, such as 09:30:19 before
  // 10:15:09.
  for (const TimeRow& w : want.rows) latest = std::max(latest, TimeText(w.time));
  EXPECT_EQ(Cell("TimeTable", 0, 1), latest);
  for (int i = 1; i < Rows("TimeTable"); ++i) ASSERT_GE(Cell("TimeTable", i - 1, 1), Cell("TimeTable", i, 1));

  // Copy the first view row by key; save every row through the dialog.
  Table("TimeTable")->selectRow(0);
  // The copied text is the header line and the selected row, tab-separated with plain \n ends,
  // whereas the saved file below uses commas, \r\n and CP932.
  QTest::keyClick(Table("TimeTable"), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(desktop_.clipboard, TsvHeader(TimeColumns()) + "\n" + ViewLines("TimeTable")[0] + "\n");
  desktop_.SetNextSavePath("times.csv");
  Click("TimeCsv");
  ASSERT_EQ(desktop_.saveDialogs.size(), 1u);
  EXPECT_EQ(desktop_.saveDialogs[0].suggestedName, "シードから日時.csv");
  std::string csv = "日付,時刻,待ち時間,シード,コイン\r\n";
  // The expected file is built from the view's lines, so it must follow the sorting on screen.
  // Swapping tabs for commas is enough only while no cell holds a comma that would need quoting.
  for (const std::string& l : ViewLines("TimeTable")) {
    std::string c = l;
    std::replace(c.begin(), c.end(), '\t', ',');
    csv += c + "\r\n";
  }
  EXPECT_EQ(ReadFile("times.csv"), cp932::FromUtf8(csv));
  EXPECT_TRUE(desktop_.messages.empty());

  // A negative delay says so and lists nothing.
  Type("TimeSeed", "0x40050005");
  Type("TimeMonth", "");
  Click("TimeSeedToTime");
  EXPECT_EQ(Rows("TimeTable"), 0);
  EXPECT_NE(Txt("TimeSummary").find("2026年ではこのシードになる時刻がありません"), std::string::npos);
}

TEST_F(TimeTest, FieldsThatHoldNoNumberAreNamedAndTheTableStays) {
  Type("TimeSeed", "0x12345678");
  Type("TimeYear", "2030");
  Click("TimeSeedToTime");
  const int before = Rows("TimeTable");
  // The table needs rows before the bad inputs start, or the closing check that it stays as it was
  // would hold for an empty table too.
  ASSERT_GT(before, 0);
  // One bad input: the field, the text put into it and the button whose action reads that field.
  // The texts are either no number or flip sequence at all, or numbers out of range, such as day
  // 32 or an ID of 70000, above 65535.
  struct Case {
    const char* edit;
    const char* text;
    const char* button;
  };
  const Case cases[] = {
      {"TimeSeed", "0xZZ", "TimeSeedToTime"},
      {"TimeYear", "1999", "TimeSeedToTime"},
      {"TimeDay", "32", "TimeSeedToTime"},
      {"CalMonth", "2x", "CalRun"},
      {"CalDelay", "-5", "CalRun"},
      {"CalFlips", "表裏?", "CalByFlips"},
      {"CalHitSeed", "seed", "CalBySeed"},
      {"ChatotTo", "many", "ChatotRun"},
      {"ChatotBands", "とても高", "ChatotFind"},
      {"IdTID", "70000", "IdRun"},
      {"IdDelayMax", "1a", "IdRun"},
  };
  for (const Case& c : cases) {
    const std::string old = Txt(c.edit);
    Type(c.edit, c.text);
    // Messages pile up in desktop_, so they are cleared before the click; exactly one afterwards
    // then belongs to this case.
    desktop_.messages.clear();
    Click(c.button);
    ASSERT_EQ(desktop_.messages.size(), 1u) << c.edit;
    EXPECT_NE(desktop_.messages[0].find(std::string("'") + c.text + "'"), std::string::npos) << desktop_.messages[0];
    // The caption still offering a search shows that the bad input did not start a run.
    EXPECT_EQ(Txt("IdRun"), "検索");
    // The old text has to go back, since several cases share a button: with 0xZZ left in TimeSeed,
    // the next click would have two bad fields to complain about.
    Type(c.edit, old);
  }
  EXPECT_EQ(Rows("TimeTable"), before);
}

TEST_F(TimeTest, CalibrationFromARowFindsTheHitByFlipsAndBySeed) {
  const DateTime t{2026, 6, 1, 9, 30, 20};
  Type("TimeSeed", HexSeed(InitialSeed(t, 5000)));
  Type("TimeYear", "2026");
  Type("TimeMonth", "6");
  Type("TimeDay", "1");
  Type("TimeSecond", "20");
  Click("TimeSeedToTime");
  // Exactly one row, because year, month, day and second are all fixed. The seed's top byte is 6 *
  // 1 + 30 + 20 = 56, which leaves only minute 56 - 6 - 20 = 30.
  ASSERT_EQ(Rows("TimeTable"), 1);
  Table("TimeTable")->selectRow(0);
  Click("TimeRowToCal");
  EXPECT_EQ(Tool(), 1);
  EXPECT_EQ(Txt("CalDelay"), "5000");
  EXPECT_EQ(Txt("CalMinute"), "30");
  // Only target and delay are set; the remaining fields of the request keep their defaults, which
  // have to agree with the page's untouched inputs.
  CalibrationRequest r;
  r.target = t;
  r.delay = 5000;
  const CalibrationResult grid = Calibrate(r);
  EXPECT_EQ(ViewLines("CalTable"), EngineLines(GridColumns(), grid.rows));

  // The flips of the row one second late and two delays early, as many as
  // make them unique in the grid.
  const GridRow* hit = nullptr;
  for (const GridRow& g : grid.rows)
    if (g.secondOffset == 1 && g.delayOffset == -2) hit = &g;
  ASSERT_NE(hit, nullptr);
  int len = 1;
  // Lengthens the pattern until only one row of the grid fits it. The mask keeps the low len bits,
  // so len 3 keeps hit->flips & 7. If even all kFlipCount flips fit several rows, len ends one
  // above the limit and the check after the loop fails.
  for (; len <= kFlipCount; ++len) {
    int same = 0;
    for (const GridRow& o : grid.rows) same += FlipPattern{hit->flips & ((1u << len) - 1), len}.Matches(o.flips);
    if (same == 1) break;
  }
  ASSERT_LE(len, kFlipCount);
  Type("CalFlips", FlipText(hit->flips, len));
  Click("CalByFlips");
  const QStringList memo = MemoLines("CalMemo");
  ASSERT_EQ(memo.size(), 2);
  // The advice moves the aim against the miss: one second late turns 09:30:20 into 09:30:19, and
  // two delays early turns 5000 into 5002.
  EXPECT_NE(memo[1].toStdString().find("秒 +1, 待ち時間 -2 のずれ → 次は 2026/06/01 09:30:19, 待ち時間 5002 を狙う"),
            std::string::npos)
      << memo[1].toStdString();
  int marked = 0;
  for (int i = 0; i < Rows("CalTable"); ++i) marked += Cell("CalTable", i, 0).find("一致") != std::string::npos;
  EXPECT_EQ(marked, 1);

  // A seed far off widens the grid once; one farther still gets a clear message.
  Type("CalHitSeed", HexSeed(InitialSeed(AddSeconds(t, -4), 5050)));
  Click("CalBySeed");
  // 11 seconds by 121 delays are 1331 rows. Centred on the target that is 5 seconds and 60 delays
  // to either side, enough to take in the -4 and +50 of the planted hit.
  EXPECT_EQ(Rows("CalTable"), 11 * 121);
  EXPECT_NE(MemoLines("CalMemo")[1].toStdString().find("秒 -4, 待ち時間 +50"), std::string::npos);
  Type("CalHitSeed", "0xFFFFFFFF");
  Click("CalBySeed");
  EXPECT_NE(MemoLines("CalMemo")[0].toStdString().find("一致する行はありません"), std::string::npos);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(TimeTest, ChatotTableAndFinder) {
  Type("ChatotSeed", "0xCAFEBABE");
  Type("ChatotFrom", "5");
  Type("ChatotTo", "300");
  Click("ChatotRun");
  // The braces hold the seed, the first and the last frame, as typed into the three fields above.
  EXPECT_EQ(ViewLines("ChatotTable"), EngineLines(ChatotColumns(), ChatotFrames({0xCAFEBABE, 5, 300})));
  // The bands of frames 100-105, typed as letters.
  std::string typed;
  // Frames 100 to 105 give six bands, written as letters with a space after each. They come from
  // the same seed and lie within 5 to 300, so the finder has at least one match.
  for (const ChatotRow& row : ChatotFrames({0xCAFEBABE, 100, 105}))
    typed += std::string(kChatotBandLetters[row.band]) + " ";
  Type("ChatotBands", typed);
  Click("ChatotFind");
  // Six bands can fit at other frames too, so the whole list is compared with the engine's, and
  // the planted match is then looked for within it.
  const auto found = FindChatot({0xCAFEBABE, 5, 300, ParseBands(typed)});
  EXPECT_EQ(ViewLines("ChatotFindTable"), EngineLines(ChatotMatchColumns(), found));
  ExpectColumnsShowAll("ChatotFindTable");  // "聞いた後のフレーム" among the headers
  bool at100 = false;
  // Six cries from frame 100 on leave the game at frame 106.
  for (const ChatotMatch& m : found) at100 |= m.frame == 100 && m.after == 106;
  EXPECT_TRUE(at100);
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(TimeTest, IdSearchRunsOnItsThreadAndARowOpensItsTimes) {
  const uint32_t planted = InitialSeed({2027, 2, 2, 15, 1, 2}, 700);
  // Builds the IDs from the planted seed: the first Mersenne Twister output is dropped, and the
  // second gives the trainer ID in its low 16 bits and the secret ID in its high 16. The delay 700
  // lies inside the 690 to 710 searched.
  std::mt19937 mt(planted);
  mt();
  const uint32_t second = static_cast<uint32_t>(mt());
  Type("IdYear", "2027");
  Type("IdDelayMin", "690");
  Type("IdDelayMax", "710");
  Type("IdTID", std::to_string(second & 0xFFFF));
  Type("IdSID", std::to_string(second >> 16));
  Click("IdRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("IdRun") == "検索"; }));
  EXPECT_EQ(W<QProgressBar>("IdProgress")->value(), 1000);
  IdSearchRequest r;
  r.year = 2027;
  r.delayMin = 690;
  r.delayMax = 710;
  r.tid = second & 0xFFFF;
  r.sid = second >> 16;
  RunProgress ctl;
  std::vector<IdRow> want;
  // The same search run directly in the test, its batches appended in the order they arrive; that
  // order is compared with the table's.
  SearchIds(r, ctl, [&](std::vector<IdRow>&& b) { want.insert(want.end(), b.begin(), b.end()); });
  // The row count is waited for separately, so the comparison does not depend on the last batch
  // being in the table when the caption turns back.
  ASSERT_TRUE(WaitUntil([&] { return Rows("IdTable") == static_cast<int>(want.size()); }));
  EXPECT_EQ(ViewLines("IdTable"), EngineLines(IdColumns(), want));
  int plantedRow = -1;
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i].seed == planted) plantedRow = static_cast<int>(i);
  ASSERT_GE(plantedRow, 0);

  // plantedRow is an index into the engine's rows, yet selectRow counts view rows. The two agree
  // because the lines were just found equal in the same order.
  Table("IdTable")->selectRow(plantedRow);
  Trigger("IdTableToTimes");
  EXPECT_EQ(Tool(), 0);
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(planted));
  EXPECT_EQ(Txt("TimeYear"), "2027");
  const auto lines = ViewLines("TimeTable");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      TsvLine(TimeColumns(), TimeRow{{2027, 2, 2, 15, 1, 2}, 700, planted, CoinFlipBits(planted)})),
            lines.end());
}

TEST_F(TimeTest, StopAnswersAtOnce) {
  Type("IdDelayMin", "0");
  // A million delays keep the search busy long enough to be stopped halfway. One button starts and
  // stops it, and its caption tells which the next click does.
  Type("IdDelayMax", "999999");
  Type("IdTID", "1");
  Click("IdRun");
  EXPECT_EQ(Txt("IdRun"), "中断");
  ASSERT_TRUE(WaitUntil([&] { return W<QProgressBar>("IdProgress")->value() > 0; }));
  Click("IdRun");
  // The run ends at its next check point; the button and the status say so.
  ASSERT_TRUE(WaitUntil([&] { return Txt("IdRun") == "検索"; }));
  EXPECT_EQ(Txt("IdStatus"), "中断しました (" + std::to_string(Rows("IdTable")) + " 件)");
  // The bar stands at 1000 after a complete run, so a smaller value shows that this one was really
  // cut short.
  EXPECT_LT(W<QProgressBar>("IdProgress")->value(), 1000);
  // A new run starts cleanly after the stop, and the window closes during a run.
  Type("IdDelayMax", "999998");
  Click("IdRun");
  EXPECT_EQ(Txt("IdRun"), "中断");
  // Destroys the window while the search is still running; the test passes only if that returns
  // without a hang or a crash.
  form_.reset();
}

TEST_F(TimeTest, SeedsTravelBetweenTheListPageAndTheTimePage) {
  // Seed identification's field, sent over.
  const uint32_t made = InitialSeed({2026, 8, 9, 0, 20, 30}, 600);
  W<QLineEdit>("ListSeed")->setText(QString::fromStdString(HexSeed(made)));
  Click("ListSeedToTime");
  EXPECT_EQ(W<QTabWidget>("page")->currentWidget()->objectName().toStdString(), "TabSheetTime");
  EXPECT_EQ(Tool(), 0);
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(made));
  EXPECT_GT(Rows("TimeTable"), 0);

  // The inverse list's first date-shaped seed before a later frame.
  W<QLineEdit>("ListSeed")->setText(QString::fromStdString(HexSeed(Advance(made, 7))));
  // The planted seed was made at hour 0, so the inverse list has to look for that hour. It finds
  // the seed 7 frames back from the one entered.
  W<QLineEdit>("ListInvHour")->setText("0");
  W<QTabWidget>("page")->setCurrentIndex(0);
  // Page and field are set to something else first, because the first half of the test left both
  // at the very values expected below.
  Type("TimeSeed", "0");
  Click("ListInvToTime");
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(made));
  EXPECT_EQ(MainTab(), 4);

  // A row back into ListSeed.
  Type("TimeSeed", HexSeed(0x01020304));
  Click("TimeSeedToTime");
  ASSERT_GT(Rows("TimeTable"), 0);
  Table("TimeTable")->selectRow(0);
  Click("TimeRowToList");
  EXPECT_EQ(Txt("ListSeed"), "0x01020304");
  EXPECT_EQ(MainTab(), 0);

  // None within the list's count: a message, nothing sent.
  W<QLineEdit>("ListSeed")->setText("0xFFFFFFFF");
  W<QLineEdit>("ListCount")->setText("1");
  Click("ListInvToTime");
  EXPECT_EQ(desktop_.messages.size(), 1u);
  // The field still holds the seed typed before the failed hand-over.
  EXPECT_EQ(Txt("TimeSeed"), "0x01020304");
}

TEST_F(TimeTest, HandOversCarryEveryDateSeedBehindTheSeedWithItsFrames) {
  // Caught 32,572 frames after its date seed; the inverse list's settings.
  const DateTime when{2027, 3, 15, 10, 20, 30};
  const uint32_t made = InitialSeed(when, 680);
  const uint32_t caught = Advance(made, 32572);
  W<QLineEdit>("ListSeed")->setText(QString::fromStdString(HexSeed(caught)));
  W<QLineEdit>("ListCount")->setText("65000");
  W<QLineEdit>("ListInvHour")->setText("10");
  Type("TimeYear", "2027");
  // Month 7 and second 1 are leftovers planted on purpose: the wanted time is in March at second
  // 30, so its row would be hidden if the hand-over did not empty these fields.
  Type("TimeMonth", "7");
  Type("TimeSecond", "1");
  Click("ListInvToTime");
  EXPECT_EQ(MainTab(), 4);
  EXPECT_EQ(Tool(), 0);
  InverseListRequest r;
  r.seed = caught;
  r.count = 65000;
  r.hour = 10;
  const std::vector<DateSeedChoice> want = DateSeedsInInverseList(r, 1000);
  ASSERT_EQ(Rows("TimeCandidates"), static_cast<int>(want.size()));
  int planted = -1;
  for (int i = 0; i < Rows("TimeCandidates"); ++i) {
    // The columns are frames back, date seed, hour, time of day and delay; column 5, read in a
    // later test, is the seed the frames were counted from. Hour 10 stands in each row because the
    // inverse list was limited to it.
    EXPECT_EQ(Cell("TimeCandidates", i, 0), std::to_string(want[static_cast<size_t>(i)].frames));
    EXPECT_EQ(Cell("TimeCandidates", i, 1), HexSeed(want[static_cast<size_t>(i)].seed));
    EXPECT_EQ(Cell("TimeCandidates", i, 2), "10");
    EXPECT_EQ(Cell("TimeCandidates", i, 3), "昼");
    if (want[static_cast<size_t>(i)].seed == made) planted = i;
  }
  ASSERT_GE(planted, 0);
  EXPECT_EQ(Cell("TimeCandidates", planted, 0), "32572");
  EXPECT_EQ(Cell("TimeCandidates", planted, 4), "680");
  // The nearest is shown, without the narrowing left from before.
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(want[0].seed));
  EXPECT_EQ(Txt("TimeMonth"), "");
  EXPECT_EQ(Txt("TimeSecond"), "");
  // The player picks the planted one.
  Table("TimeCandidates")->selectRow(planted);
  Trigger("TimeCandidateToTimes");
  EXPECT_EQ(Txt("TimeSeed"), HexSeed(made));
  const auto lines = ViewLines("TimeTable");
  EXPECT_NE(std::find(lines.begin(), lines.end(), TsvLine(TimeColumns(), TimeRow{when, 680, made, CoinFlipBits(made)})),
            lines.end());

  // STEP-1 walks back at every hour: the same seed among its choices.
  W<QLineEdit>("ListInvHour")->setText("3");
  // This button ignores ListInvHour: the field says 3, and the seed made at hour 10 must still be
  // offered.
  Click("ListSeedToTime");
  bool again = false;
  for (int i = 0; i < Rows("TimeCandidates"); ++i)
    again |= Cell("TimeCandidates", i, 1) == HexSeed(made) && Cell("TimeCandidates", i, 0) == "32572";
  EXPECT_TRUE(again);
  EXPECT_TRUE(desktop_.messages.empty());

  // A narrowing that hides rows says so, and goes with one click.
  Type("TimeSeed", HexSeed(made));
  Type("TimeMonth", "3");
  Click("TimeSeedToTime");
  // The row count under the narrowing is kept so that the click on the clearing button can be seen
  // to bring rows back.
  const int narrowed = Rows("TimeTable");
  EXPECT_NE(Txt("TimeNote").find("件を隠しています"), std::string::npos) << Txt("TimeNote");
  Click("TimeClearNarrowing");
  EXPECT_EQ(Txt("TimeMonth"), "");
  EXPECT_GT(Rows("TimeTable"), narrowed);
  EXPECT_EQ(Txt("TimeNote"), "");

  // A seed no date makes says what it is.
  Type("TimeSeed", "0x12345678");
  Click("TimeSeedToTime");
  EXPECT_NE(Txt("TimeNote").find("日時から作られるシードではありません"), std::string::npos);
  // And none is sent: the list page names the seed.
  W<QLineEdit>("ListSeed")->setText("0xFFFFFFFF");
  W<QLineEdit>("ListCount")->setText("1");
  Click("ListSeedToTime");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_NE(desktop_.messages[0].find("0xFFFFFFFF は日時から作られるシードではありません"), std::string::npos)
      << desktop_.messages[0];
  EXPECT_EQ(Txt("TimeSeed"), "0x12345678");
}

// Enters IVs and a nature that fit more than one current seed, then checks that the candidates
// handed to the time page cover each of those seeds.
TEST_F(TimeTest, Step1WithTwoSeedsOffersTheDateSeedsBehindBoth) {
  // IVs and a nature two current seeds give.
  uint32_t composite = 0;
  int nature = -1;
  std::vector<IdentifyCandidate> two;
  // The fixed start value makes the generator give the same numbers in each run, so the loop ends
  // at the same IVs and nature.
  std::mt19937 rng(19);
  while (two.empty()) {
    // 30 bits are six IVs of 5 bits each; the 25 natures are tried for one set before the next is
    // drawn.
    composite = rng() & 0x3FFFFFFF;
    for (int n = 0; n < 25 && two.empty(); ++n) {
      const IdentifyResult r = IdentifyCurrentSeed(composite, n, ListPattern::NormalDPorGBA);
      if (r.candidates.size() >= 2) two = r.candidates, nature = n;
    }
  }
  const cIVs ivs(composite);
  // The numbers are places in ivs.iv, where speed is 3 and comes before the two special values,
  // unlike the order of the fields here.
  const std::pair<const char*, int> fields[] = {{"ListHP", 0},   {"ListAtk", 1},  {"ListDef", 2},
                                                {"ListSAtk", 4}, {"ListSDef", 5}, {"ListAgi", 3}};
  for (const auto& [name, k] : fields) W<QLineEdit>(name)->setText(QString::number(ivs.iv[k]));
  W<QComboBox>("ListIVNature")->setCurrentIndex(nature);
  Click("Button19");
  // The field now holds a sentence instead of a seed, so the hand-over cannot get its seeds by
  // reading a number from it.
  ASSERT_EQ(Txt("ListSeed"), "個補が二つ以上ある");
  Click("ListSeedToTime");
  EXPECT_TRUE(desktop_.messages.empty());
  std::set<std::string> from;
  int64_t last = 0;
  for (int i = 0; i < Rows("TimeCandidates"); ++i) {
    from.insert(Cell("TimeCandidates", i, 5));
    const int64_t frames = std::stoll(Cell("TimeCandidates", i, 0));
    // Rows of both seeds are merged by distance. Equal frames are allowed here, as two different
    // seeds may each have a date seed equally far back.
    EXPECT_GE(frames, last);
    last = frames;
    // Going forward again from the date seed by the shown frames must end at the current seed
    // named in column 5 of the same row.
    EXPECT_EQ(Advance(StrToU32(Cell("TimeCandidates", i, 1)), static_cast<int>(frames)),
              StrToU32(Cell("TimeCandidates", i, 5)));
  }
  std::set<std::string> want;
  for (const IdentifyCandidate& c : two) want.insert(HexSeed(c.currentSeed));
  // Comparing sets fails both when one of the seeds has no row and when a row names a seed that
  // was not identified.
  EXPECT_EQ(from, want);
}

TEST_F(TimeTest, ChatotTableAndWildListHearTheSamePitchAtTheSameFrame) {
  Type("ChatotSeed", "0x2A5F0123");
  Type("ChatotFrom", "1");
  Type("ChatotTo", "80");
  Click("ChatotRun");
  // Keyed by seed and not by frame number, so that the comparison holds even if the two tables
  // count their frames from different starts.
  std::map<std::string, std::string> heard;  // seed → band
  for (int i = 0; i < Rows("ChatotTable"); ++i) heard[Cell("ChatotTable", i, 1)] = Cell("ChatotTable", i, 3);
  W<QTabWidget>("page")->setCurrentIndex(5);
  Type("WildSeed", "0x2A5F0123");
  Type("WildFirst", "0");
  Type("WildCount", "60");
  Click("WildListRun");
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示" && Rows("WildListTable") == 60; }));
  ResultTable* list = Table("WildListTable");
  int seedCol = -1, chatotCol = -1;
  for (int c = 0; c < list->Model()->ColumnCount(); ++c) {
    const std::string h = list->Model()->Header(c);
    if (h == "シード") seedCol = c;
    // rfind with position 0 tests only the start of the header, so text after the name does not
    // matter.
    if (h.rfind("ペラップ", 0) == 0) chatotCol = c;
  }
  ASSERT_GE(seedCol, 0);
  ASSERT_GE(chatotCol, 0);
  int compared = 0;
  for (int i = 0; i < Rows("WildListTable"); ++i) {
    const auto at = heard.find(Cell("WildListTable", i, seedCol));
    if (at == heard.end()) continue;
    EXPECT_EQ(Cell("WildListTable", i, chatotCol), at->second) << at->first;
    ++compared;
  }
  // Rows without a partner are skipped above. This bound keeps the test from passing when hardly
  // any seeds are shared by the two tables.
  EXPECT_GE(compared, 50);
}

TEST_F(TimeTest, CalibrationRowsGoToChatotTheListAndTheWildList) {
  Type("CalYear", "2027");
  Type("CalMonth", "3");
  Type("CalDay", "15");
  Type("CalDelay", "680");
  Click("CalRun");
  ASSERT_GT(Rows("CalTable"), 3);
  auto* cal = dynamic_cast<ResultModel<GridRow>*>(Table("CalTable")->Model());
  const int row = 3;
  // The selected row is a view row, while Row() counts model rows; the proxy translates, so the
  // right seed is read whatever the sorting.
  const uint32_t seed =
      cal->Row(Table("CalTable")->Proxy()->mapToSource(Table("CalTable")->model()->index(row, 0)).row()).seed;
  Table("CalTable")->selectRow(row);
  Trigger("CalTableToChatot");
  EXPECT_EQ(Tool(), 2);
  EXPECT_EQ(Txt("ChatotSeed"), HexSeed(seed));
  EXPECT_GT(Rows("ChatotTable"), 0);
  // The selection made on the calibration table serves all three hand-overs, although the earlier
  // ones have already moved to other tabs.
  Trigger("CalTableToList");
  EXPECT_EQ(Txt("ListSeed"), HexSeed(seed));
  EXPECT_EQ(MainTab(), 0);
  Trigger("CalTableToWild");
  EXPECT_EQ(W<QTabWidget>("page")->currentWidget()->objectName().toStdString(), "TabSheetWild");
  EXPECT_EQ(Txt("WildSeed"), HexSeed(seed));
  EXPECT_TRUE(W<QCheckBox>("WildSeedFlag")->isChecked());
  // No click on the list button comes before this: the hand-over itself starts the wild list.
  ASSERT_TRUE(WaitUntil([&] { return Txt("WildListRun") == "リスト表示" && Rows("WildListTable") > 0; }));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(TimeTest, InputsComeBackAfterARestartInTheirOwnSection) {
  Type("TimeYear", "2030");
  Type("CalYear", "2027");
  Type("CalDelay", "5123");
  Type("CalFlips", "表裏表");
  Type("IdTID", "54321");
  Type("ChatotBands", "低 高");
  // The inputs are written when the window goes, so the file can be read only after this.
  form_.reset();
  const std::string file = ReadFile(SettingsPath());
  EXPECT_NE(file.find("[Time]\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("CalDelay=5123\r\n"), std::string::npos) << file;
  // The file is in CP932, so the Japanese text has to be converted before its bytes can be found.
  EXPECT_NE(file.find(cp932::FromUtf8("CalFlips=表裏表\r\n")), std::string::npos);
  EXPECT_EQ(file.find("TimeSeed="), std::string::npos);  // still at its default
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("CalDelay"), "5123");
  EXPECT_EQ(Txt("CalFlips"), "表裏表");
  EXPECT_EQ(Txt("IdTID"), "54321");
  EXPECT_EQ(Txt("ChatotBands"), "低 高");
  EXPECT_EQ(Txt("TimeYear"), "2030");
  EXPECT_EQ(Txt("CalYear"), "2027");
  EXPECT_EQ(Txt("IdYear"), std::to_string(Now().year));  // never changed: still this year's
  EXPECT_TRUE(desktop_.messages.empty());
}

}  // namespace
