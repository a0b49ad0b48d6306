/*
 * Checks that what the window holds survives in the settings file: what a first start shows, what
 * closing writes and what a later start reads back. A test types into the open window or plants a
 * file, closes the window, which triggers the save, then compares the raw text or opens a new
 * window and compares its controls. The clock is held still because each start mixes it into the
 * date seed state, which is itself saved. The recorded desktop messages outlive the window, so
 * errors raised while it closes can still be checked.
 */
#include <optional>
#include <utility>
#include <vector>

#include <QAction>

#include "app/settings.h"
#include "fixture.h"
#include "inheritance/gui/inheritancepage.h"
#include "inheritance/inheritance.h"
#include "platform/clock.h"

namespace {

// 12 x 2026 + 123 x 7 + 1234 x 9: what the fixed clock adds to the date seed
// state at every start.
constexpr uint32_t kClockMix = 36279;

// Holds the clock fixed for the whole life of the window and supplies the close, replace and
// reopen steps from which the tests are built.
class SettingsTest : public WindowTest {
 protected:
  void SetUp() override {
    // The clock has to be fixed before the base class opens the window, since the first start
    // already reads it. Its 2026, 7 and 9 are factors of kClockMix, so other values here need a
    // new constant and a new myseed line in DefaultKeys.
    SetFixedClock(LocalDateTime{2026, 12, 15, 13, 7, 9, 0});
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    // Releases the fixed clock last, so that it does not leak into later tests of the same
    // process.
    SetFixedClock(std::nullopt);
  }
  // Closes the window (which saves), puts `file` in place of the settings file
  // when given, and opens the window again.
  void Restart(std::optional<std::string> file = std::nullopt) {
    // The old window must be gone before anything else happens. Its save would otherwise overwrite
    // the planted file, and a plain assignment below would build the new window, and read the
    // settings, before the old one had saved.
    form_.reset();
    if (file) {
      // Binary mode keeps the line ends exactly as the test wrote them, and the end of this block
      // closes the stream so that the text is on disk before the new window reads it.
      std::ofstream f(SettingsPath(), std::ios::binary);
      f << *file;
    }
    form_ = std::make_unique<TForm1>(&desktop_);
  }
  // Leaves form_ null, so a test may not touch a control after this call unless it opens a window
  // again.
  std::string SavedFile() {
    form_.reset();
    return ReadFile(SettingsPath());
  }
  // The file as the original pages' keys leave it, followed by nothing or by
  // the sections of the newer pages and of the window.
  void ExpectFileStartsWith(const std::string& file, const std::string& head) {
    EXPECT_EQ(file.substr(0, head.size()), head);
    // Only line ends may stand between the head and the next section, so a stray extra key in
    // [Common] fails here. If the file is shorter than the head, the search starts past the end
    // and gives npos, and the comparison above reports the failure.
    const size_t next = file.find_first_not_of("\r\n", head.size());
    EXPECT_TRUE(next == std::string::npos || file[next] == '[') << file;
  }
  // Uses EXPECT rather than ASSERT, so one run reports each wrong control by name.
  void ExpectTexts(const std::vector<std::pair<const char*, const char*>>& expected) {
    for (const auto& [name, text] : expected) EXPECT_EQ(Txt(name), text) << name;
  }
};

// The twenty keys as a first run saves them, after `head` and before `tail`.
std::string DefaultKeys(const std::string& eol) {
  // The order counts, because the tests compare this text as one block. The myseed value is
  // kClockMix in decimal: a start without a stored state begins at 0 and adds only the clock's
  // share.
  const char* keys[] = {"TID=0",
                        "SID=0",
                        "Count=65000",
                        "myseed=36279",
                        "List2IV1=123456",
                        "List2IV2=78900",
                        "List2R4Range=0x2500",
                        "List2Limit1=1",
                        "List2Limit2=99999",
                        "List2Min=4",
                        "List2Max=4",
                        "Atari01=0",
                        "Atari02=0",
                        "Atari03=0",
                        "L2R4LimitMin=0x256",
                        "L2R4LimitMax=0x1000",
                        "L2CountLimit=1",
                        "L2Counter=65535",
                        "L2TID=0",
                        "L2SID=0"};
  std::string s;
  for (const char* k : keys) s += std::string(k) + eol;
  return s;
}

TEST_F(SettingsTest, FirstStartWithoutFileUsesTheDefaultsAndSavesTheTwentyKeys) {
  // The parent IV edits show five-bit fields of the two packed keys, lowest bits first: 123456 is
  // 0 + 18 x 32 + 24 x 1024 + 3 x 32768, and 78900 is 20 + 1 x 32 + 13 x 1024 + 2 x 32768.
  ExpectTexts({{"ListTID", "0"},
               {"ListSID", "0"},
               {"ListShinyTID", "0"},
               {"TIDEdit", "0"},
               {"SIDEdit", "0"},
               {"ListEggTID", "0"},
               {"ListEggSID", "0"},
               {"ListCount", "65000"},
               {"R4Range", "0x2500"},
               {"PIV00", "0"},
               {"PIV01", "18"},
               {"PIV02", "24"},
               {"PIV03", "3"},
               {"PIV04", "0"},
               {"PIV05", "0"},
               {"PIV10", "20"},
               {"PIV11", "1"},
               {"PIV12", "13"},
               {"PIV13", "2"},
               {"PIV14", "0"},
               {"PIV15", "0"},
               {"List2Min", "4"},
               {"List2Max", "4"},
               {"List2Limit", "1"},
               {"List2Limit2", "99999"},
               {"r4value", "0x25A"},
               {"ListKujiAtari1", "0"},
               {"ListKujiAtari2", "0"},
               {"ListKujiAtari3", "0"},
               {"L2R4LimitMin", "0x256"},
               {"L2R4LimitMax", "0x1000"},
               {"L2CountLimit", "1"},
               {"L2Counter", "65535"},
               {"L2TID", "0"},
               {"L2SID", "0"}});
  EXPECT_EQ(W<QComboBox>("ListIVNature")->currentIndex(), 0);
  EXPECT_EQ(W<QComboBox>("ListSync")->currentIndex(), 13);
  EXPECT_EQ(W<QComboBox>("IFHPT")->currentIndex(), 0);
  EXPECT_EQ(DateSeedState(), kClockMix);
  ExpectFileStartsWith(SavedFile(), "[Common]\r\n" + DefaultKeys("\r\n"));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(SettingsTest, WhatTheUserTypedComesBackAfterARestart) {
  // The second parent gets six different IVs so that swapped fields would show in the packed
  // number. Some texts are deliberately not in the form the file uses: 300 comes back as 0x012C
  // and 0x10 as 16, while L2SID is kept as typed, even when it is no number.
  const std::vector<std::pair<const char*, const char*>> typed = {{"ListTID", "34132"},
                                                                  {"ListSID", "20589"},
                                                                  {"ListCount", "1234"},
                                                                  {"PIV00", "31"},
                                                                  {"PIV01", "31"},
                                                                  {"PIV02", "31"},
                                                                  {"PIV03", "31"},
                                                                  {"PIV04", "31"},
                                                                  {"PIV05", "31"},
                                                                  {"PIV10", "1"},
                                                                  {"PIV11", "2"},
                                                                  {"PIV12", "3"},
                                                                  {"PIV13", "4"},
                                                                  {"PIV14", "5"},
                                                                  {"PIV15", "6"},
                                                                  {"R4Range", "300"},
                                                                  {"List2Limit", "7"},
                                                                  {"List2Limit2", "500"},
                                                                  {"List2Min", "2"},
                                                                  {"List2Max", "9"},
                                                                  {"ListKujiAtari1", "0x10"},
                                                                  {"ListKujiAtari2", "-5"},
                                                                  {"ListKujiAtari3", "7"},
                                                                  {"L2R4LimitMin", "0x300"},
                                                                  {"L2R4LimitMax", "0x900"},
                                                                  {"L2CountLimit", "3"},
                                                                  {"L2Counter", "1000"},
                                                                  {"L2TID", "111"},
                                                                  {"L2SID", "abc"}};
  for (const auto& [name, text] : typed) Type(name, text);
  // What the user types into the other ID edits is not kept.
  Type("TIDEdit", "5");
  // Sixteen below 2^32, so adding 36279 at the next start wraps to 36263, the myseed expected in
  // the file at the end.
  DateSeedState() = 0xFFFFFFF0;
  Restart();
  // The single TID key feeds four edits and the SID key three, which is why the 5 typed into
  // TIDEdit gives way to the ListTID value.
  ExpectTexts({{"ListTID", "34132"},
               {"ListShinyTID", "34132"},
               {"TIDEdit", "34132"},
               {"ListEggTID", "34132"},
               {"ListSID", "20589"},
               {"SIDEdit", "20589"},
               {"ListEggSID", "20589"},
               {"ListCount", "1234"},
               {"PIV00", "31"},
               {"PIV05", "31"},
               {"PIV10", "1"},
               {"PIV13", "4"},
               {"PIV15", "6"},
               {"R4Range", "0x012C"},
               {"List2Limit", "7"},
               {"List2Limit2", "500"},
               {"List2Min", "2"},
               {"List2Max", "9"},
               {"ListKujiAtari1", "16"},
               {"ListKujiAtari2", "-5"},
               {"ListKujiAtari3", "7"},
               {"L2R4LimitMin", "0x300"},
               {"L2R4LimitMax", "0x900"},
               {"L2CountLimit", "3"},
               {"L2Counter", "1000"},
               {"L2TID", "111"},
               {"L2SID", "abc"}});
  EXPECT_EQ(DateSeedState(), 0xFFFFFFF0u + kClockMix);  // wraps past 2^32
  // Every key from its own control; 1,2,3,4,5,6 packed is 206703681.
  ExpectFileStartsWith(
      SavedFile(),
      "[Common]\r\nTID=34132\r\nSID=20589\r\nCount=1234\r\nmyseed=36263\r\nList2IV1=1073741823\r\n"
      "List2IV2=206703681\r\nList2R4Range=0x012C\r\nList2Limit1=7\r\nList2Limit2=500\r\nList2Min=2\r\n"
      "List2Max=9\r\nAtari01=16\r\nAtari02=-5\r\nAtari03=7\r\nL2R4LimitMin=0x300\r\nL2R4LimitMax=0x900\r\n"
      "L2CountLimit=3\r\nL2Counter=1000\r\nL2TID=111\r\nL2SID=abc\r\n");
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(SettingsTest, OtherSectionsKeysAndCommentsSurviveASave) {
  // The file uses bare LF and has a second TID under [Other]. The save must keep that line end,
  // change only [Common], and add the missing keys after its last key but before the blank line.
  Restart(
      "; my notes\n[Window]\nLeft=10\n\n[Common]\nTID=5\nCustom=keep\n\n"
      "# next\n[Other]\nTID=1\n");
  EXPECT_EQ(Txt("ListTID"), "5");
  std::string keys = DefaultKeys("\n");
  // The first six characters are "TID=0" and its line end. The stored TID and the unknown key take
  // their place, since lines already present keep their position.
  keys.replace(0, 6, "TID=5\nCustom=keep\n");
  ExpectFileStartsWith(SavedFile(),
                       "; my notes\n[Window]\nLeft=10\n\n[Common]\n" + keys + "\n# next\n[Other]\nTID=1\n");
}

TEST_F(SettingsTest, StoredValuesThatAreNoNumbersTakeTheirDefaults) {
  Restart(
      "[Common]\r\nTID=0x10\r\nSID=abc\r\nCount=12x\r\nmyseed=zz\r\nList2IV1=hello\r\nList2IV2=-1\r\n"
      "List2R4Range=\r\nList2Limit1=5\r\nAtari02=?\r\nL2TID=77\r\n");
  // Hexadecimal is accepted, so 0x10 gives 16, but trailing letters as in 12x reject the whole
  // value. The -1 is a valid number with all bits set, so each of its five-bit fields reads 31.
  ExpectTexts({{"ListTID", "16"},
               {"TIDEdit", "16"},
               {"ListSID", "0"},
               {"ListCount", "65000"},
               {"PIV00", "0"},
               {"PIV01", "18"},
               {"PIV02", "24"},
               {"PIV03", "3"},
               {"PIV10", "31"},
               {"PIV15", "31"},
               {"R4Range", "0x2500"},
               {"List2Limit", "5"},
               {"ListKujiAtari2", "0"},
               {"L2TID", "77"},
               {"r4value", "0x25A"}});
  EXPECT_EQ(W<QComboBox>("ListSync")->currentIndex(), 13);
  // An unreadable myseed counts as 0, which leaves only the clock's share.
  EXPECT_EQ(DateSeedState(), kClockMix);
  EXPECT_TRUE(desktop_.messages.empty());
  // The save writes the values in use, not the rejected texts: 0x10 becomes 16, and abc and 12x
  // become their defaults.
  const std::string file = SavedFile();
  EXPECT_EQ(file.rfind("[Common]\r\nTID=16\r\nSID=0\r\nCount=65000\r\n", 0), 0u) << file;
}

TEST_F(SettingsTest, AParentIVThatIsNoNumberKeepsItsKeyAndTheRestIsSaved) {
  // 999 is 7 + 31 x 32, hence the 7 and 31 in the first two edits.
  Restart("[Common]\r\nList2IV1=999\r\n");
  EXPECT_EQ(Txt("PIV00"), "7");
  EXPECT_EQ(Txt("PIV01"), "31");
  Type("PIV02", "abc");
  Type("PIV13", "x");
  Type("ListTID", "42");
  Type("L2SID", "9");
  const std::string file = SavedFile();
  // Each parent gives one message, in order, and neither failure stops the rest of the save.
  EXPECT_EQ(desktop_.messages,
            (std::vector<std::string>{"'abc' は有効な整数値ではありません", "'x' は有効な整数値ではありません"}));
  // The List2IV1 line keeps both its value and its place, so TID, which was not in the file,
  // follows it. List2IV2 was missing too and is written with its default instead of the unreadable
  // edits.
  EXPECT_NE(file.find("[Common]\r\nList2IV1=999\r\nTID=42\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\nList2IV2=78900\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\nL2SID=9\r\n"), std::string::npos) << file;
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenGivesAMessage) {
  { std::ofstream("blocker") << "a file, not a folder"; }
  // A path that runs through a regular file fails whatever rights the account has, unlike a folder
  // made read-only, which would not stop root.
  SetSettingsPath((std::filesystem::current_path() / "blocker" / "settei.ini").string());
  form_.reset();
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0].rfind("設定を保存できませんでした。", 0), 0u) << desktop_.messages[0];
  EXPECT_NE(desktop_.messages[0].find("blocker/settei.ini"), std::string::npos);
}

TEST_F(SettingsTest, TheFileLiesBesideTheProgramWhenThatFolderCanBeWritten) {
  const std::string here = std::filesystem::current_path().string();
  const std::string missing = here + "/no-such-folder";
  EXPECT_TRUE(FolderWritable(here));
  EXPECT_FALSE(FolderWritable(missing));
  // Whether the folder can be written is passed in as an argument, so both outcomes can be tried
  // without changing any permissions.
  EXPECT_EQ(ChooseSettingsPath(here, "/home/u/.config/dprng", FolderWritable(here)), here + "/settei.ini");
  EXPECT_EQ(ChooseSettingsPath(missing, "/home/u/.config/dprng", FolderWritable(missing)),
            "/home/u/.config/dprng/settei.ini");
  // No probe file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here), std::filesystem::directory_iterator()), 1);
}

TEST_F(SettingsTest, TheFirstSaveCreatesTheConfigurationFolder) {
  const std::filesystem::path file = std::filesystem::current_path() / "config" / "dprng" / "settei.ini";
  // The path changes while the window is already open, so this also shows that the save uses the
  // path current at closing.
  SetSettingsPath(file.string());
  Type("ListTID", "77");
  const std::string saved = SavedFile();
  EXPECT_TRUE(desktop_.messages.empty());
  EXPECT_NE(saved.find("[Common]\r\nTID=77\r\n"), std::string::npos) << saved;
}

TEST_F(SettingsTest, TheWindowComesBackWithItsSizeAndPlace) {
  // The numbers differ from one another so that a mix-up of x, y, width and height would show in
  // the Place line, which stores them in that order.
  form_->resize(820, 640);
  form_->move(30, 40);
  Restart();
  EXPECT_EQ(form_->size(), QSize(820, 640));
  EXPECT_EQ(form_->pos(), QPoint(30, 40));
  // Only the window's own section holds it.
  const std::string file = SavedFile();
  EXPECT_NE(file.find("\r\n[MainWindow]\r\nPlace=30,40,820,640\r\n"), std::string::npos) << file;
}

TEST_F(SettingsTest, VersionInformationNamesTheVersionAndTheSettingsFile) {
  QAction* about = form_->findChild<QAction*>("AboutAction");
  // A missing action gives a null pointer, so the test has to stop here before triggering it.
  ASSERT_NE(about, nullptr);
  about->trigger();
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_NE(desktop_.messages[0].find(DPRNG_VERSION), std::string::npos) << desktop_.messages[0];
  EXPECT_NE(desktop_.messages[0].find("設定ファイル: " + SettingsPath()), std::string::npos) << desktop_.messages[0];
}

}  // namespace
