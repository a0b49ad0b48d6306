/*
 * Drives the window's Sweet Scent page through its real controls and checks what the user would
 * see: memo text, visible lists, button captions, message boxes and the files under output. The
 * list run writes output/filter2.txt and the seed search writes output/filter3.txt. A started run
 * goes on after the click returns, so the tests wait on the button's caption or on desktop_.opened
 * and desktop_.messages before they read a result. Bad input and a file that cannot be created are
 * reported within the click, so those checks need no wait. Expected file contents come from
 * calling the engine directly with matching settings.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "fixture.h"
#include "platform/outfile.h"
#include "sweetscent/encounters.h"
#include "sweetscent/sweetscent.h"

namespace {

class List2Test : public WindowTest {
 protected:
  void Select(const char* combo, int index) { W<QComboBox>(combo)->setCurrentIndex(index); }
  QStringList Expected(const std::vector<std::string>& lines) {
    QStringList l;
    for (const auto& s : lines) l << QString::fromStdString(s);
    return l;
  }
  // Counts CR LF pairs, so a last line without its ending is not counted and an empty file gives
  // 0. The heading row counts too: 100 frames make 101 lines.
  size_t LineCount(const std::string& bytes) {
    size_t n = 0;
    for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
    return n;
  }
  // Pins all six IVs to one value: the minimums are typed, then Button33 copies them to the
  // maximums. It overwrites any range typed earlier, so a test that wants one IV wider must type
  // that range after this call.
  void FixIVs(const char* value) {
    for (int k = 0; k < 6; ++k) Type(("L2IV" + std::to_string(k) + "Min").c_str(), value);
    Click("Button33");
  }
};

TEST_F(List2Test, MapListsAndLeadShowTheirChoice) {
  EXPECT_EQ(MemoLines("List2Memo"), Expected(LandMapMemoLines(113)));
  EXPECT_FALSE(W<QWidget>("L2MapList")->isHidden());
  EXPECT_FALSE(W<QWidget>("L2MapListWater")->isHidden());

  Select("L2MapList", 26);
  EXPECT_EQ(MemoLines("List2Memo"), Expected(LandMapMemoLines(26)));
  // Switching to surfing swaps the lists but leaves the memo until a map is picked.
  Select("L2EncountType", 1);
  EXPECT_TRUE(W<QWidget>("L2MapList")->isHidden());
  EXPECT_FALSE(W<QWidget>("L2MapListWater")->isHidden());
  EXPECT_EQ(MemoLines("List2Memo"), Expected(LandMapMemoLines(26)));
  // Picking a water map is what finally replaces the land text, here with five lines. Switching
  // back to land below leaves those five lines standing, again until a map is picked.
  Select("L2MapListWater", 1);
  EXPECT_EQ(MemoLines("List2Memo")[0].toStdString(), " 0番目(60%) : コダック");
  EXPECT_EQ(MemoLines("List2Memo").size(), 5);
  Select("L2EncountType", 0);
  EXPECT_FALSE(W<QWidget>("L2MapList")->isHidden());
  EXPECT_TRUE(W<QWidget>("L2MapListWater")->isHidden());
  EXPECT_EQ(MemoLines("List2Memo").size(), 5);
  // No item selected: the heading row, nothing read past the table.
  Select("L2MapList", -1);
  EXPECT_EQ(MemoLines("List2Memo"), Expected(LandMapMemoLines(0)));

  EXPECT_TRUE(W<QWidget>("L2AbiSyncList")->isHidden());
  Select("L2AbiList", 0);
  EXPECT_FALSE(W<QWidget>("L2AbiSyncList")->isHidden());
  Select("L2AbiList", 1);
  EXPECT_TRUE(W<QWidget>("L2AbiSyncList")->isHidden());
}

TEST_F(List2Test, RangeButtonsCopyTextsAndFlipSlots) {
  // The text "abc" shows that Button33 copies what is typed without reading it as a number. A copy
  // that parsed its input would fail on the sixth field.
  const char* mins[6] = {"1", "2", "3", "4", "5", "abc"};
  for (int k = 0; k < 6; ++k) Type(("L2IV" + std::to_string(k) + "Min").c_str(), mins[k]);
  Click("Button33");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Txt(("L2IV" + std::to_string(k) + "Max").c_str()), mins[k]);
  Click("Button27");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Txt(("L2IV" + std::to_string(k) + "Max").c_str()), "31");
  Click("Button34");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Txt(("L2IV" + std::to_string(k) + "Min").c_str()), "31");
  Click("Button36");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Txt(("L2IV" + std::to_string(k) + "Min").c_str()), "0");
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Checked(("L2IVrFlag" + std::to_string(k)).c_str()));

  // One box is cleared first so that the click meets a mixed set. The whole set must end up clear;
  // inverting the boxes one by one would tick number 05 again.
  W<QAbstractButton>("L2FEnc05")->setChecked(false);
  Click("Button30");
  for (int k = 0; k < 12; ++k) EXPECT_FALSE(Checked(QString::asprintf("L2FEnc%02d", k).toUtf8().constData()));
  Click("Button30");
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(Checked(QString::asprintf("L2FEnc%02d", k).toUtf8().constData()));
}

TEST_F(List2Test, ListRunWritesTheFileAndOpensIt) {
  Type("L2Seed", "0x1234");
  Type("L2Counter", "100");
  Click("Button29");
  // The caption and the opened file are awaited together, so the test depends on neither coming
  // first.
  ASSERT_TRUE(WaitUntil([&] { return Txt("Button29") == "リスト出力" && !desktop_.opened.empty(); }));
  EXPECT_EQ(desktop_.opened, std::vector<std::string>{"output/filter2.txt"});
  const std::string bytes = ReadFile("output/filter2.txt");
  EXPECT_EQ(LineCount(bytes), 101u);
  EXPECT_NE(bytes.find("0x00001234"), std::string::npos);
  EXPECT_TRUE(desktop_.messages.empty());
}

// What the window writes is what the engine writes for the same inputs: each
// control reaches its own setting.
std::string WithCrLf(const std::string& text) {
  // The engine's sink holds bare LF line ends while the file has CR LF. Only the line ends are
  // converted here, so the comparison also requires the file's other bytes to equal the sink's.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(List2Test, ControlsReachTheirSettings) {
  Type("L2Seed", "0xABCDEF01");
  W<QAbstractButton>("L2SeedFlag")->setChecked(false);
  Type("L2Counter", "3000");
  W<QAbstractButton>("L2Start02")->setChecked(true);
  Select("L2AbiList", 0);
  // The lead's nature and the wanted nature get neighbouring but different values, 13 and 14, so
  // that two swapped controls would change the output. The IV fields below are likewise set at
  // different indexes, 3 and 0.
  Select("L2AbiSyncList", 13);
  Select("L2Nature", 14);
  Type("L2IV3Min", "10");
  Type("L2IV0Max", "29");
  Type("L2HPV", "40");
  Type("L2GenderValue", "200");
  Select("L2EncountType", 1);
  Select("L2MapListWater", 7);
  Click("Button29");
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.opened.empty(); }));

  // Fields not assigned here keep the form's initial values, which must agree with the controls
  // the test left alone. A changed initial value on one side makes the file comparison below fail.
  SweetScentForm f;
  f.seed = "0xABCDEF01";
  f.currentSeed = false;
  f.counter = "3000";
  f.startPoint = 2;
  f.lead = kLeadSynchronize;
  f.syncNature = 13;
  f.nature = 14;
  f.ivMin[3] = "10";
  f.ivMax[0] = "29";
  f.hpPower = "40";
  f.genderMax = "200";
  f.encountType = 1;
  f.waterMap = 7;
  LiveChoices c;
  RunProgress progress;
  // The start point is given twice, as a number in the form and as a value in the live choices.
  // Both must name the choice ticked in the window: 2 goes with Nature here, and 4 with IVs in the
  // search below.
  c.startPoint = StartPoint::Nature;
  StringSink list;
  WriteSweetScentList(ReadSweetScentSettings(f), c, progress, list);
  // Guards the comparison that follows: two nearly empty outputs would be equal without proving
  // much.
  EXPECT_GT(std::count(list.text.begin(), list.text.end(), '\n'), 50);
  EXPECT_EQ(ReadFile("output/filter2.txt"), WithCrLf(list.text));

  // The search's own inputs.
  W<QAbstractButton>("L2Start04")->setChecked(true);
  FixIVs("31");
  // Must follow FixIVs, which would otherwise set this IV back to 31. The result is 0 to 3 for IV
  // 3 and exactly 31 for the other five.
  Type("L2IV3Min", "0");
  Type("L2IV3Max", "3");
  W<QAbstractButton>("L2IVrFlag3")->setChecked(false);
  W<QAbstractButton>("L2R4Limit3")->setChecked(false);
  Type("L2R4LimitMin", "0x100");
  Type("L2CountLimit", "5");
  // The list run has already left an entry here. Without clearing it the wait below would end at
  // once, before the search has written its file.
  desktop_.opened.clear();
  Click("Button32");
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.opened.empty(); }));
  f.startPoint = 4;
  f.ivMin = {"31", "31", "31", "0", "31", "31"};
  f.ivMax = {"31", "31", "31", "3", "31", "31"};
  TimeSeedForm tf;
  tf.lowMin = "0x100";
  tf.countLimit = "5";
  tf.descending[3] = false;
  c.startPoint = StartPoint::IVs;
  c.evenOnly = false;
  StringSink search;
  FindTimeAdjustSeeds(ReadSweetScentSettings(f), ReadTimeSeedSettings(tf), c, progress, search);
  EXPECT_EQ(ReadFile("output/filter3.txt"), WithCrLf(search.text));
  // The label shows the number of seeds found, which here reaches the limit of 5.
  EXPECT_EQ(Txt("L2Label"), "5");
}

TEST_F(List2Test, SameButtonStopsTheListAndTheFileIsStillOpened) {
  Type("L2Counter", "200000000");
  Click("Button29");
  EXPECT_EQ(Txt("Button29"), "中断");
  // Stopping only after progress has been made gives the file some rows besides the heading, which
  // the line count below relies on.
  ASSERT_TRUE(WaitForProgress());
  Click("Button29");
  ASSERT_TRUE(WaitUntil([&] { return Txt("Button29") == "リスト出力"; }));
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.opened.empty(); }));
  const std::string bytes = ReadFile("output/filter2.txt");
  EXPECT_GT(LineCount(bytes), 1u);
  // A full run would have 200000001 lines, the heading plus one per frame, so fewer shows that the
  // stop cut it short.
  EXPECT_LT(LineCount(bytes), 200000001u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");  // every line whole
}

TEST_F(List2Test, SearchCountsLinesAndStopsOnTheSameButton) {
  // All IVs 31, IVs only: the six seeds of those IVs.
  FixIVs("31");
  W<QAbstractButton>("L2Start04")->setChecked(true);
  // The limit lies well above the six expected seeds, so it does not cut the result. The label
  // then says 6 and the file has 7 lines with its heading.
  Type("L2CountLimit", "100");
  Click("Button32");
  ASSERT_TRUE(WaitUntil([&] { return Txt("Button32") == "個体値からシードを逆算" && !desktop_.opened.empty(); }));
  EXPECT_EQ(Txt("L2Label"), "6");
  EXPECT_EQ(desktop_.opened, std::vector<std::string>{"output/filter3.txt"});
  EXPECT_EQ(LineCount(ReadFile("output/filter3.txt")), 7u);

  // Full ranges and a filter that almost never passes: a long run, stopped.
  Click("Button36");
  Click("Button27");
  W<QAbstractButton>("L2Start01")->setChecked(true);
  W<QAbstractButton>("L2Shiny")->setChecked(true);
  desktop_.opened.clear();
  Click("Button32");
  EXPECT_EQ(Txt("Button32"), "中断");
  ASSERT_TRUE(WaitForProgress());
  Click("Button32");
  ASSERT_TRUE(WaitUntil([&] { return Txt("Button32") == "個体値からシードを逆算" && !desktop_.opened.empty(); }));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(List2Test, BadInputAndUnwritableFileAreReported) {
  Type("L2Counter", "abc");
  Click("Button29");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], "'abc' は有効な整数値ではありません");
  EXPECT_EQ(Txt("Button29"), "リスト出力");
  // The counter is a number again, which leaves the limit "1.5" as the bad field for the search.
  Type("L2Counter", "10");
  Type("L2CountLimit", "1.5");
  Click("Button32");
  ASSERT_EQ(desktop_.messages.size(), 2u);
  EXPECT_EQ(Txt("Button32"), "個体値からシードを逆算");
  // The search's own fields are read after its file is made: header only.
  StringSink header;
  WriteTimeSeedHeader(header);
  EXPECT_EQ(ReadFile("output/filter3.txt"), WithCrLf(header.text));

  // The file's place is taken by a folder: it cannot be created.
  std::filesystem::create_directories("output/filter2.txt");
  // The list's inputs are valid by now, so this third message comes from creating the file and not
  // from reading a field.
  Click("Button29");
  ASSERT_EQ(desktop_.messages.size(), 3u);
  EXPECT_EQ(desktop_.messages[2], kCannotCreateMessage);
  EXPECT_EQ(Txt("Button29"), "リスト出力");
  EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(List2Test, FailedWriteIsReportedAndTheFileNotOpened) {
  // A file on a full device: created, but its lines cannot be written.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The link lets the run open its usual path while the writes behind it fail for lack of space.
  // This takes the error path of a started run, so the results below must be waited for.
  std::filesystem::create_symlink("/dev/full", "output/filter3.txt");
  FixIVs("31");
  W<QAbstractButton>("L2Start04")->setChecked(true);
  Type("L2CountLimit", "100");
  Click("Button32");
  ASSERT_TRUE(WaitUntil([&] { return Txt("Button32") == "個体値からシードを逆算"; }));
  ASSERT_TRUE(WaitUntil([&] { return !desktop_.messages.empty(); }));
  // The file is named, and what was written is said to be left in it.
  EXPECT_EQ(desktop_.messages, std::vector<std::string>{IncompleteWriteMessage("output/filter3.txt")});
  EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(List2Test, ClosingTheWindowStopsARunCleanly) {
  Type("L2Counter", "200000000");
  Click("Button29");
  Click("Button32");
  // The file is written under a temporary name until it is complete.
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists("output") && !std::filesystem::is_empty("output"); }));
  ASSERT_TRUE(WaitForProgress());
  // Destroying the window has to end both runs before it returns: the list file is read straight
  // afterwards under its final name, with no wait between.
  form_.reset();
  const std::string bytes = ReadFile("output/filter2.txt");
  EXPECT_GT(LineCount(bytes), 1u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

}  // namespace
