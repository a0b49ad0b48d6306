// The list page's smaller tools and the date seed fields, driven through the
// real window.
#include <QCheckBox>
#include <QComboBox>
#include <filesystem>
#include <random>

#include "core/prng.h"
#include "core/values.h"
#include "fixture.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/cp932.h"
#include "platform/outfile.h"

namespace {

const char* kCannotWrite =
    "出力用ファイルが作れません。別のアプリケーションなどで開いている場合は閉じてから再度試してみてください";
const std::string kInverse = "output/逆算リスト.txt";
const std::string kEgg = "output/egg.txt";

// Gives the list page's tests a way to read CP932 output files as UTF-8 lines and puts the real
// clock back after each test.
class ListToolsTest : public WindowTest {
 protected:
  void TearDown() override {
    // The fixed time is set through a free function and would outlast the window, so without this
    // reset later tests would still see the planted date.
    SetFixedClock(std::nullopt);
    WindowTest::TearDown();
  }
  // A file's lines, back in UTF-8, without their CR LF.
  std::vector<std::string> FileLines(const std::string& path) {
    const std::string text = cp932::ToUtf8(ReadFile(path));
    std::vector<std::string> out;
    size_t p = 0;
    while (p < text.size()) {
      const size_t e = text.find("\r\n", p);
      EXPECT_NE(e, std::string::npos) << "line without CR LF in " << path;
      // Stops at a last piece without CR LF, after reporting it. Going on would add 2 to npos,
      // which wraps round to 1, and the loop would read the same text again without end.
      if (e == std::string::npos) break;
      out.push_back(text.substr(p, e - p));
      p = e + 2;
    }
    return out;
  }
  std::string Memo(const char* name) { return W<QPlainTextEdit>(name)->toPlainText().toStdString(); }
};

TEST_F(ListToolsTest, InverseListStepsBackFromTheListSeedAndOpensTheFile) {
  // A date seed planted 40 steps before the list seed, with hour 23.
  const uint32_t dateSeed = 0xEA170262;
  W<QPlainTextEdit>("CheckMemo")->setPlainText("trace");
  Type("ListSeed", HexSeed(Advance(dateSeed, 40)));
  // Steps are numbered from 0, so 41 entries are needed to reach step 40. The planted seed has
  // 0x17, which is 23, in bits 16 to 23, and so passes the hour filter. Other seeds may pass
  // before it, hence the check of the last line alone.
  Type("ListCount", "41");
  Type("ListInvHour", "23");
  ClickAndWait("Button17");
  EXPECT_TRUE(desktop_.messages.empty());
  ASSERT_EQ(desktop_.opened, std::vector<std::string>{kInverse});
  const std::vector<std::string> lines = FileLines(kInverse);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "-   40回目,0xEA170262");
  EXPECT_EQ(Memo("CheckMemo"), "");

  // Unfiltered: every entry, the first being the list seed itself.
  W<QCheckBox>("ListInvFlag")->setChecked(false);
  Type("ListSeed", "0x12345678");
  Type("ListCount", "3");
  ClickAndWait("Button17");
  EXPECT_EQ(FileLines(kInverse),
            (std::vector<std::string>{"-    0回目,0x12345678", "-    1回目," + HexSeed(PrevSeed(0x12345678)),
                                      "-    2回目," + HexSeed(Retreat(0x12345678, 2))}));
  EXPECT_EQ(desktop_.opened.size(), 2u);
}

TEST_F(ListToolsTest, InverseListBadFieldsKeepThePreviousFile) {
  W<QCheckBox>("ListInvFlag")->setChecked(false);
  Type("ListCount", "2");
  ClickAndWait("Button17");
  const std::string before = ReadFile(kInverse);
  ASSERT_FALSE(before.empty());
  // The filter is switched back on so that the hour and limit fields matter to the run; with it
  // off the test does not count on their being read.
  W<QCheckBox>("ListInvFlag")->setChecked(true);
  W<QPlainTextEdit>("CheckMemo")->setPlainText("trace");
  struct Case {
    const char* field;
    const char* text;
  } cases[] = {{"ListSeed", "abc"}, {"ListCount", "1x"}, {"ListInvHour", "h"}, {"ListInvR4Limit", "0xZZ"}};
  for (const auto& c : cases) {
    // The valid text is put back after each case, so that one bad field at a time is tested and
    // the message can be matched to it.
    const std::string old = Txt(c.field);
    Type(c.field, c.text);
    desktop_.messages.clear();
    ClickAndWait("Button17");
    ASSERT_EQ(desktop_.messages.size(), 1u) << c.field;
    EXPECT_EQ(desktop_.messages[0], std::string("'") + c.text + "' は有効な整数値ではありません");
    Type(c.field, old);
  }
  // Unchanged bytes show that the fields are read before the output is touched: a file opened
  // first would already have lost its old contents.
  EXPECT_EQ(ReadFile(kInverse), before);
  EXPECT_EQ(desktop_.opened.size(), 1u);
  // CheckMemo is cleared before the fields are read.
  EXPECT_EQ(Memo("CheckMemo"), "");
}

TEST_F(ListToolsTest, FilesThatCannotBeWrittenAreReportedAndNotOpened) {
  // A folder in the place of each file: it cannot be created.
  std::filesystem::create_directories(kInverse);
  std::filesystem::create_directories(kEgg);
  ClickAndWait("Button17");
  ClickAndWait("ListEggList");
  // One line from each of the two tools. These failures go to the memo, while a bad number in a
  // field brings up a message box.
  EXPECT_EQ(MemoLines("ListMemo").filter(kCannotWrite).size(), 2);
  EXPECT_TRUE(desktop_.opened.empty());
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(ListToolsTest, AWriteThatFailsMidwayIsReportedAndNotOpened) {
  // A full disk: the files open, and their writes fail.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", kInverse);
  std::filesystem::create_symlink("/dev/full", kEgg);
  // Without the filter the inverse list has rows to write whatever the seed is, so the failure
  // does not depend on a seed passing.
  W<QCheckBox>("ListInvFlag")->setChecked(false);
  ClickAndWait("Button17");
  ClickAndWait("ListEggList");
  // Each file named, not the words for a file that cannot be created.
  const QStringList memo = MemoLines("ListMemo");
  EXPECT_TRUE(memo.filter(kCannotWrite).empty());
  EXPECT_EQ(memo.filter(QString::fromStdString(IncompleteWriteMessage(kInverse))).size(), 1);
  EXPECT_EQ(memo.filter(QString::fromStdString(IncompleteWriteMessage(kEgg))).size(), 1);
  EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(ListToolsTest, DateSeedFromTypedFieldsGoesToListSeed) {
  const char* fields[7][2] = {{"Edityy", "2008"}, {"Editmm", "12"}, {"Editdd", "31"},    {"Edithh", "23"},
                              {"Editnn", "59"},   {"Editss", "59"}, {"r4value", "0x25A"}};
  for (auto& f : fields) Type(f[0], f[1]);
  Click("Button11");
  // The top byte is month times day plus minute plus second: 12 * 31 + 59 + 59 = 490, or 0x1EA, of
  // which 0xEA remains in 32 bits. The next byte is the hour, 23 = 0x17. The low half is the year
  // less 2000 plus the typed value: 8 + 0x25A = 0x262.
  EXPECT_EQ(Txt("ListSeed"), "0xEA170262");
  // A month that is no number counts as 1.
  Type("Editmm", "x");
  Click("Button11");
  // With month 1 the top byte is 31 + 59 + 59 = 149 = 0x95, giving 0x95170262. The bad month
  // brings up no message, unlike bad numbers in the page's other tools.
  EXPECT_EQ(Txt("ListSeed"), HexSeed(((31u + 59 + 59) << 24) + (23u << 16) + 8 + 0x25A));
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(ListToolsTest, ClockFillsTheDateFieldsAtStartAndOnTheButton) {
  LocalDateTime t;
  t.year = 2009;
  t.month = 3;
  t.day = 7;
  t.hour = 4;
  t.minute = 5;
  t.second = 6;
  SetFixedClock(t);
  // A window opened now takes the fixed time, and the inverse list's hour.
  form_.reset();
  form_ = std::make_unique<TForm1>(&desktop_);
  EXPECT_EQ(Txt("Edityy"), "2009");
  EXPECT_EQ(Txt("Editmm"), "03");
  EXPECT_EQ(Txt("Editss"), "06");
  EXPECT_EQ(Txt("ListInvHour"), "04");
  EXPECT_EQ(Txt("ListKujiDate"), "2009/03/07");
  EXPECT_EQ(Txt("r4value"), "0x25A");

  t.hour = 17;
  t.second = 59;
  SetFixedClock(t);
  // A value the clock could not give, so that finding 17 afterwards proves the button rewrote this
  // field.
  Type("ListInvHour", "0xFE");
  Click("Button12");
  EXPECT_EQ(Txt("Edithh"), "17");
  EXPECT_EQ(Txt("ListInvHour"), "17");
  // 3 * 7 + 5 + 59 = 85 = 0x55, the hour 17 is 0x11, and 9 + 0x25A = 0x263, so the seed is
  // 0x55110263.
  EXPECT_EQ(Txt("ListSeed"), HexSeed(((3u * 7 + 5 + 59) << 24) + (17u << 16) + 9 + 0x25A));
}

TEST_F(ListToolsTest, EncounterCheckReportsTheStepsOrTheOvershoot) {
  // The first seed from 0 whose first percent draw is 5 or more: one quiet
  // step consumes one draw.
  uint32_t seed = 0;
  while ((NextSeed(seed) >> 16) / 656 < 5) ++seed;
  // An old line that must be gone afterwards: the check below compares the whole memo, so it also
  // proves that the tool clears it first.
  MemoAdd("ListMemo", "old");
  Type("ListEncountSeed", HexSeed(seed));
  // The target of 6 less the 5 in hand leaves 1, and the chosen seed reaches that with a single
  // draw. The draw is the upper 16 bits divided by 656, which gives 0 to 99.
  Type("ListEncountTarget", "6");
  Type("ListEncounttemoti", "5");
  ClickAndWait("Button14");
  EXPECT_EQ(MemoLines("ListMemo"), (QStringList{"目標回数は6 回ですが、最後に128歩歩いて調整する必要があるので "
                                                "目標から手持ち分の5を引いた値 1 を目標値とします。",
                                                "発生させるエンカウント判定回数 : 1回"}));
  // Surfing is chosen by its text; an unknown text is an error.
  W<QComboBox>("ListEncountType")->setCurrentIndex(1);
  ClickAndWait("Button14");
  EXPECT_EQ(MemoLines("ListMemo").last(), "発生させるエンカウント判定回数 : 1回");
  W<QComboBox>("ListEncountType")->setEditText("どこか");
  ClickAndWait("Button14");
  EXPECT_EQ(MemoLines("ListMemo"), QStringList{"エラー"});
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(ListToolsTest, EncounterCheckRefusesTargetsOutOfRangeAndBadText) {
  // These texts are all readable numbers, so they get past the parser and are turned down by the
  // range check, in the memo and without a message box. The last is one above the limit.
  for (const char* target : {"-1", "0xFFFFFFFF", "200000001"}) {
    Type("ListEncountTarget", target);
    ClickAndWait("Button14");
    EXPECT_EQ(MemoLines("ListMemo"), QStringList{"目標とする回数は0から200000000までの値にしてください"}) << target;
  }
  const QString before = W<QPlainTextEdit>("ListMemo")->toPlainText();
  Type("ListEncountValue2", "ten");
  ClickAndWait("Button14");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], "'ten' は有効な整数値ではありません");
  // The memo keeps its text because the fields are read before it is cleared.
  EXPECT_EQ(W<QPlainTextEdit>("ListMemo")->toPlainText(), before);
}

TEST_F(ListToolsTest, EggListWritesTheTwistersPidsAndOpensTheFile) {
  // 5489 is the standard default seed of std::mt19937, so the first two PIDs below are that
  // generator's well-known first outputs.
  Type("ListEggSeed", "5489");
  ClickAndWait("ListEggList");
  ASSERT_EQ(desktop_.opened, std::vector<std::string>{kEgg});
  std::vector<std::string> lines = FileLines(kEgg);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "回数,PID,性格値,特性値,性別値");
  EXPECT_TRUE(lines[1].starts_with("00001回目,D091BB5C,")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("00002回目,22AE9EF6,")) << lines[2];

  // Shiny only, for a trainer whose ID makes the 10th draw shiny.
  std::mt19937 mt(5489);
  uint32_t pid = 0;
  for (int i = 0; i < 10; ++i) pid = mt();
  // The tenth draw is 0x4EE4092B, and its halves combine to 0x4EE4 ^ 0x092B = 0x47CF, typed as
  // 18383. With this trainer ID the shiny test's exclusive-or comes down to the secret ID alone,
  // so that field must stay small for the draw to count as shiny.
  Type("ListEggTID", std::to_string((pid >> 16) ^ (pid & 0xFFFF)));
  // The bound is compared with a single byte of the PID, so 256 lets all values through and leaves
  // the other filters to decide.
  Type("ListEggGenderFilter", "256");
  W<QCheckBox>("ListEggShinyOnly")->setChecked(true);
  // The added 1 skips the first entry, which stands for no filter. For this PID the nature is 3
  // and the ability bit 1, so entries 4 and 2 are chosen.
  W<QComboBox>("ListEggNatureFilter")->setCurrentIndex(1 + static_cast<int>(pid % 25));
  W<QComboBox>("ListEggAbilityFilter")->setCurrentIndex(1 + static_cast<int>(pid & 1));
  ClickAndWait("ListEggList");
  lines = FileLines(kEgg);
  ASSERT_GE(lines.size(), 2u);
  char head[32];
  std::snprintf(head, sizeof head, "%08X,", pid);
  EXPECT_TRUE(lines[1].starts_with(std::string("00010回目,") + head)) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(",★"));
  EXPECT_EQ(desktop_.opened.size(), 2u);

  // A gender bound of 0 passes nothing.
  Type("ListEggGenderFilter", "0");
  ClickAndWait("ListEggList");
  // Just the heading is left, and the file is still written.
  EXPECT_EQ(FileLines(kEgg).size(), 1u);
}

TEST_F(ListToolsTest, EggListBadNumberWritesNothing) {
  Type("ListEggSID", "0x");
  ClickAndWait("ListEggList");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], "'0x' は有効な整数値ではありません");
  // The bad field is found before the file is created, so not even a heading is left behind.
  EXPECT_FALSE(std::filesystem::exists(kEgg));
  EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(ListToolsTest, SecretIdGoesToTheMemoAndToListSID) {
  // 0x1234 ^ 0x5678 ^ 12345 = 0x7475 = 29813. The shiny test ignores the lowest three bits, so the
  // whole block of eight from 29808 to 29815 fits, and its first value goes to ListSID.
  Type("ListShinyTID", "12345");
  Type("ListShinyPID", "0x12345678");
  Click("ListGetSID");
  Type("ListShinyTID", "0");
  Type("ListShinyPID", "0");
  Click("ListGetSID");
  const QStringList lines = MemoLines("ListMemo");
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[lines.size() - 2], "計算終わり 裏IDは 29808～29815 （この範囲ならどの値を使っても同じです。）");
  EXPECT_EQ(lines.last(), "計算終わり 裏IDは 00000～00007 （この範囲ならどの値を使っても同じです。）");
  // The memo pads the number to five digits, but the field gets it without padding.
  EXPECT_EQ(Txt("ListSID"), "0");

  Type("ListShinyTID", "12345");
  Type("ListShinyPID", "0x12345678");
  Click("ListGetSID");
  EXPECT_EQ(Txt("ListSID"), "29808");
  Type("ListShinyPID", "pid");
  Click("ListGetSID");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0], "'pid' は有効な整数値ではありません");
  // A PID that cannot be read leaves the earlier result in the field.
  EXPECT_EQ(Txt("ListSID"), "29808");
}

}  // namespace
