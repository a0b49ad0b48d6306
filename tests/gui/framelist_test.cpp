// STEP-2 of the "list" page: the frame list button in the real window.
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>
#include <filesystem>

#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"
#include "fixture.h"
#include "platform/cp932.h"

namespace fs = std::filesystem;

namespace {

// Drives the frame list button through the real window and compares the files it writes with
// frames worked out here from the core generator. Each test fills the input fields, presses
// Button16 and waits, then reads the memos, the record of opened files and the CP932 texts under
// output. The expected lines come from Head for a single frame, or are picked out of the full list
// to predict the filter file. The order of draws on cPRNG matters throughout: nature, PID and IVs
// all come from one running state.
const char* kCannotCreate =
    "出力用ファイルが作れません。別のアプリケーションなどで開いている場合は閉じてから再度試してみてください";

class FrameListWindow : public WindowTest {
 protected:
  // A written file as UTF-8 lines, CR LF taken off.
  std::vector<std::string> FileLines(const std::string& name) {
    // Converted to UTF-8 first, so the lines compare equal to this file's UTF-8 literals.
    const std::string text = cp932::ToUtf8(ReadFile("output/" + name));
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(start, end - start));
      // Steps over CR LF. A last line without CR LF sets end to the size, so start lands past it
      // and the loop stops; a closing CR LF adds no empty line.
      start = end + 2;
    }
    return out;
  }
  // Empty memo lines are dropped, so a cleared memo compares equal to an empty vector.
  std::vector<std::string> Memo(const char* name) {
    std::vector<std::string> out;
    for (const QString& l : MemoLines(name))
      if (!l.isEmpty()) out.push_back(l.toStdString());
    return out;
  }
};

// Eight upper-case digits without a 0x prefix, as CheckMemo prints a seed; the edit fields show
// the prefix.
std::string Hex8(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

// The first columns of a line: frame, IVs in display order, nature name.
std::string Head(uint32_t g, const cIVs& ivs, uint32_t pid) {
  // A 32-bit frame takes at most 10 digits and the Japanese suffix 6 bytes in UTF-8, so 64 bytes
  // are ample. The result is only the start of a line, so callers test it as a prefix.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%05u回目,", g);
  return buf + ivs.Text() + "," + kNatureNames[pid % 25];
}

// Written once at the top of a plain list, so a list of n frames has n + 1 lines.
const std::string kHeader = "回数,H,A,B,C,D,S,性格,めざぱタイプ,めざぱ威力,特性値,性別値";

TEST_F(FrameListWindow, SyncListFromTheSeedWithTraceAndOpen) {
  const uint32_t seed = 0x12345678u;
  // Frame 0 made by the generator: synchronize check with the lead ようき (13).
  cPRNG rng(seed);
  // The three draws must stay in this order, since each one moves the state the next starts from.
  const uint32_t nature = rng.DrawNature(13);
  const uint32_t pid = rng.DrawPID(static_cast<uint16_t>(nature), 0);
  const cIVs ivs(rng.DrawIVs());
  // Trainer IDs that make frame 0 shiny.
  Type("ListTID", std::to_string((pid >> 16) ^ (pid & 0xFFFF) ^ 5));
  Type("ListSID", "0");
  Type("ListSeed", "0x12345678");
  Type("ListCount", "40");
  // Index 0 leaves the nature open, so the shiny box alone decides what reaches the filter file.
  W<QComboBox>("ListNatureFilter")->setCurrentIndex(0);
  W<QCheckBox>("ListisShiny")->setChecked(true);
  ClickAndWait("Button16");

  EXPECT_TRUE(desktop_.messages.empty());
  EXPECT_EQ(Memo("ListMemo"), std::vector<std::string>{});
  EXPECT_EQ(Memo("CheckMemo").back(), Hex8(PrevSeed(seed)));
  EXPECT_EQ(Txt("ListEncountSeed"), "0x12345678");
  // Only the filter file is opened, though three files are written.
  ASSERT_EQ(desktop_.opened, std::vector<std::string>{"output/フィルタ.txt"});

  const auto list = FileLines("シンクロ有り(13 - ようき) Normal-DP + 0.txt");
  ASSERT_EQ(list.size(), 41u);
  EXPECT_EQ(list[0], kHeader);
  // rfind with position 0 looks at the start of the line only, so a result of 0 means the line
  // begins with the head.
  EXPECT_EQ(list[1].rfind(Head(0, ivs, pid), 0), 0u) << list[1];
  // The star takes 3 bytes in UTF-8, so comma, star and digit make the 5 bytes cut off here.
  EXPECT_EQ(list[1].substr(list[1].size() - 5), ",★5");
  // Only shiny frames pass the filter.
  std::vector<std::string> shiny{kHeader};
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i].find("★") != std::string::npos) shiny.push_back(list[i]);
  EXPECT_EQ(FileLines("フィルタ.txt"), shiny);
  // The uncorrected list: PID as drawn from the same seed.
  cPRNG plain(seed);
  const uint32_t plainPid = plain.DrawPID(254, 0);
  const cIVs plainIvs(plain.DrawIVs());
  const auto uncorrected = FileLines("補正無しリスト.txt");
  ASSERT_EQ(uncorrected.size(), 41u);
  EXPECT_EQ(uncorrected[1].rfind(Head(0, plainIvs, plainPid), 0), 0u) << uncorrected[1];
}

TEST_F(FrameListWindow, FilterFieldsReachTheFilterFile) {
  Type("ListSeed", "777");
  Type("ListCount", "400");
  W<QComboBox>("ListType")->setCurrentIndex(0);  // シンクロ無し
  W<QComboBox>("ListNatureFilter")->setCurrentIndex(0);
  W<QComboBox>("ListAbilityFilter")->setCurrentIndex(2);  // 特性２
  Type("ListIVHPFilter", "20");
  Type("ListIVAgiFilter", "abc");  // counts as 16
  Type("ListGenderFilter", "127");
  ClickAndWait("Button16");
  const auto list = FileLines("シンクロ無し Normal-DP +0.txt");
  ASSERT_EQ(list.size(), 401u);
  std::vector<std::string> expected{kHeader};
  for (size_t i = 1; i < list.size(); ++i) {
    int g, h, a, b, c, d, s, power, ability, gender;
    char nature[32], type[32];
    // The fields follow the header's columns. Each %31[^,] leaves room for the terminating zero in
    // its 32 bytes, and text after the gender value is ignored.
    ASSERT_EQ(std::sscanf(list[i].c_str(), "%d回目,%d,%d,%d,%d,%d,%d,%31[^,],%31[^,],%d,%d,%d", &g, &h, &a, &b, &c, &d,
                          &s, nature, type, &power, &ability, &gender),
              12);
    if (ability == 2 && h >= 20 && s >= 16 && gender <= 127) expected.push_back(list[i]);
  }
  // Without a passing frame the comparison below would hold for two bare headers and prove nothing
  // about the filters.
  EXPECT_GT(expected.size(), 1u);
  EXPECT_EQ(FileLines("フィルタ.txt"), expected);
}

TEST_F(FrameListWindow, AllNaturesFromStartPositionZero) {
  Type("ListCount", "5");
  Type("ListOffsetB", "0");
  // Index 25 comes after the 25 natures (0 to 24) and stands for all of them, giving one file
  // each.
  W<QComboBox>("ListSync")->setCurrentIndex(25);
  ClickAndWait("Button16");
  int files = 0;
  // Only the ASCII tail of the name is matched, so the encoding of the Japanese part does not
  // matter. The -1 is the start position less one.
  for (const auto& e : fs::directory_iterator("output"))
    if (e.path().filename().string().find(" Normal-DP + -1.txt") != std::string::npos) ++files;
  EXPECT_EQ(files, 25);
  const auto filter = FileLines("フィルタ.txt");
  EXPECT_EQ(filter.front(), "シンクロ がんばりや ");
  int sections = 0;
  // A line of exactly 52 dashes counts as 1, so the sum is the number of sections, one per nature.
  for (const auto& l : filter) sections += l == std::string(52, '-');
  EXPECT_EQ(sections, 25);
  // Start position 0 reads the synchronize check of frame 0 from the draw of
  // the list seed itself (list seed 0).
  cPRNG rng(PrevSeed(0));
  const uint32_t nature = rng.DrawNature(0);
  const uint32_t pid = rng.DrawPID(static_cast<uint16_t>(nature), 0);
  const cIVs ivs(rng.DrawIVs());
  const auto first = FileLines("シンクロ有り(00 - がんばりや) Normal-DP + -1.txt");
  ASSERT_EQ(first.size(), 8u);
  // Frame 0 is at index 3 here, not at index 1 as in the other lists.
  EXPECT_EQ(first[3].rfind(Head(0, ivs, pid), 0), 0u) << first[3];
}

TEST_F(FrameListWindow, GbaPatternWritesThePlainList) {
  W<QComboBox>("ListMethod")->setCurrentIndex(2);  // Normal GBA
  Type("ListSeed", "0xBEEF");
  Type("ListCount", "3");
  Type("ListOffsetB", "5");
  ClickAndWait("Button16");
  EXPECT_EQ(Memo("ListMemo"),
            std::vector<std::string>{
                "GBA版ではシンクロ判定などが異なるので、そのまま全てのシードに対しての個体値を出力します"});
  // IV word 2 is drawn two after IV word 1.
  cPRNG rng(0xBEEF);
  const uint32_t pid = rng.DrawPID(254, 0);
  const uint32_t w1 = rng.Draw();
  rng.Skip();
  const cIVs ivs(IVCompositeFromDraws(w1, rng.Draw()));
  // Start position 5 gives +4 in the name, yet frame 0 still starts from the typed seed itself.
  const auto list = FileLines("徘徊 Normal-DP +4.txt");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].rfind(Head(0, ivs, pid), 0), 0u) << list[1];
  EXPECT_EQ(desktop_.opened, std::vector<std::string>{"output/フィルタ.txt"});
}

TEST_F(FrameListWindow, UnknownTypeStopsAfterTheInputs) {
  Type("ListSeed", "0x100");
  QComboBox* type = W<QComboBox>("ListType");
  // The combo is editable; typing into its line edit gives it a text that is not one of its items.
  type->lineEdit()->clear();
  QTest::keyClicks(type->lineEdit(), "sync");
  ClickAndWait("Button16");
  EXPECT_EQ(Memo("CheckMemo").back(), "処理失敗");
  // The seed is already shown in full, so the inputs were read before the type was turned down.
  EXPECT_EQ(Txt("ListEncountSeed"), "0x00000100");
  EXPECT_TRUE(fs::is_empty("output"));
  EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(FrameListWindow, LargeCountIsLoweredAndUncreatableFilesAreReported) {
  // Neither list can be made, so the lowered count never runs.
  fs::create_directory("output/フィルタ.txt");
  // A directory holding the file's name makes opening that file for writing fail.
  fs::create_directory("output/補正無しリスト.txt");
  // Above the limit of 200000000 but still within a signed 32-bit integer, so it is lowered and
  // not refused as a non-number.
  Type("ListCount", "300000000");
  ClickAndWait("Button16");
  EXPECT_EQ(Txt("ListCount"), "200000000");
  EXPECT_EQ(Memo("ListMemo"), (std::vector<std::string>{"回数が大きすぎると危険なので200000000回にセットします",
                                                        kCannotCreate, kCannotCreate}));
  EXPECT_TRUE(desktop_.opened.empty());
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(FrameListWindow, NonNumberShowsTheErrorAndWritesNothing) {
  // The frame count is a 32-bit integer: a count beyond it is no number.
  const char* cases[][2] = {{"ListCount", "abc"},   {"ListCount", "3000000000"}, {"ListSeed", "abc"},
                            {"ListOffsetB", "abc"}, {"ListTID", "abc"},          {"ListSID", "abc"}};
  for (const auto& [field, text] : cases) {
    // Cleared on each round, because the comparison below wants exactly one message.
    desktop_.messages.clear();
    Type(field, text);
    ClickAndWait("Button16");
    ASSERT_EQ(desktop_.messages, std::vector<std::string>{std::string("'") + text + "' は有効な整数値ではありません"})
        << field;
    EXPECT_TRUE(fs::is_empty("output")) << field;
    EXPECT_TRUE(desktop_.opened.empty());
    // A valid number again, so the next case fails by its own field and not by this one.
    Type(field, "0");
  }
}

}  // namespace
