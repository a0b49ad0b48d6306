// Long runs on worker threads: stopped by their button after a whole line,
// the window usable meanwhile, the status bar showing them, and a window
// closed mid-run waiting for them. (The shiny searches end within a fraction
// of a second; their stop is checked on the engine.)
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "app/settings.h"
#include "fixture.h"
#include "lists/framelist.h"

namespace {

struct LongRun {
  const char* button;
  std::vector<std::pair<const char*, const char*>> fields;  // huge counts
  const char* combo;                                        // a combo set to item 0 first, or null
  const char* file;                                         // below output/
  const char* memo;                                         // where the stop is said, or null (status bar only)
};

const std::vector<LongRun>& LongRuns() {
  static const std::vector<LongRun> runs = {
      {"Button16", {{"ListCount", "200000000"}}, "ListType", "シンクロ無し Normal-DP +0.txt", "ListMemo"},
      {"Button17", {{"ListCount", "4294967296"}}, nullptr, "逆算リスト.txt", "ListMemo"},
      {"Button21",
       {{"List2Limit2", "2000000000"}, {"List2Max", "1000000"}, {"List2Limit", "2000000000"}},
       nullptr,
       "idenlist.txt",
       nullptr},
  };
  return runs;
}

class RunsTest : public WindowTest {
 protected:
  void Prepare(const LongRun& r) {
    for (const auto& [name, value] : r.fields) Type(name, value);
    if (r.combo) W<QComboBox>(r.combo)->setCurrentIndex(0);
  }
  static uint64_t LineCount(const std::string& bytes) {
    uint64_t n = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++n;
    return n;
  }
};

TEST_F(RunsTest, EachLongRunStopsAfterAWholeLineAndSaysHowFarItGot) {
  for (const LongRun& r : LongRuns()) {
    SCOPED_TRACE(r.button);
    Prepare(r);
    const std::string caption = Txt(r.button);
    Click(r.button);
    ASSERT_EQ(Txt(r.button), "中断");
    desktop_.opened.clear();
    Click(r.button);  // stops; no second run starts
    WaitForRuns();
    EXPECT_EQ(Txt(r.button), caption);
    const std::string bytes = ReadFile(std::string("output/") + r.file);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const std::string said = "中断しました (" + std::to_string(LineCount(bytes)) + " 行目まで)";
    if (r.memo) {
      EXPECT_EQ(MemoLines(r.memo).back().toStdString(), said);
    }
    EXPECT_EQ(W<QStatusBar>("StatusBar")->currentMessage().toStdString(), said);
    EXPECT_TRUE(desktop_.opened.empty());
    EXPECT_TRUE(desktop_.messages.empty()) << desktop_.messages.front();
  }
}

TEST_F(RunsTest, OtherToolsAnswerWhileRunsLastAndTheStatusBarShowsTheNewest) {
  // Two sparse long runs side by side: the time-like seeds of the whole
  // inverse list, and an egg search for eggs with six perfect IVs.
  Type("ListCount", "4294967296");
  Click("Button17");
  ASSERT_EQ(Txt("Button17"), "中断");
  for (const char* iv : {"IFIV0", "IFIV1", "IFIV2", "IFIV3", "IFIV4", "IFIV5"}) Type(iv, "31");
  Type("List2Limit2", "100000000");
  Click("Button21");
  ASSERT_EQ(Txt("Button21"), "中断");
  // A tool without a worker answers at once.
  Type("GIVHP", "30");
  Click("Button15");
  EXPECT_EQ(Txt("Edit1"), "0x3FFFFFFE");
  QTRY_VERIFY_WITH_TIMEOUT(W<QProgressBar>("RunProgress")->value() > 0, 20000);
  EXPECT_NE(Txt("RunRate").find(" 個/秒"), std::string::npos) << Txt("RunRate");
  Click("Button21");
  ASSERT_TRUE(WaitUntil([&] { return Txt("Button21") == "計算開始"; }));
  // The inverse list is the newest run left.
  QTRY_VERIFY_WITH_TIMEOUT(Txt("RunRate").find(" シード/秒") != std::string::npos, 5000);
  Click("Button17");
  WaitForRuns();
  EXPECT_EQ(Txt("Button17"), "シードの逆算リスト");
  QTRY_COMPARE(Txt("RunRate"), std::string());
}

TEST_F(RunsTest, ClosingTheWindowMidRunStopsItKeepsTheFileAndSavesTheSettings) {
  form_->show();
  Type("ListCount", "4294967296");
  Click("Button17");
  ASSERT_TRUE(WaitForProgress());
  ASSERT_TRUE(ToolRun::AnyRunning());
  form_->close();
  EXPECT_FALSE(ToolRun::AnyRunning());
  const std::string bytes = ReadFile("output/逆算リスト.txt");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(MemoLines("ListMemo").back().toStdString(),
            "中断しました (" + std::to_string(LineCount(bytes)) + " 行目まで)");
  form_.reset();
  EXPECT_NE(ReadFile(SettingsPath()).find("\nCount=4294967296\r\n"), std::string::npos);
}

}  // namespace
