#include <filesystem>
#include <string>
#include <vector>

#include "core/prng.h"
#include "fixture.h"
#include "inheritance/inheritance.h"
#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

class GomiTest : public WindowTest {
 protected:
  // Lines of a CR LF file, converted to UTF-8; false when a bare LF appears.
  std::vector<std::string> FileLines(const std::string& path) {
    const std::string bytes = ReadFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
      const size_t end = bytes.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "last line without CR LF";
      if (end == std::string::npos) break;
      const std::string line = bytes.substr(start, end - start);
      EXPECT_EQ(line.find('\n'), std::string::npos);
      lines.push_back(cp932::ToUtf8(line));
      start = end + 2;
    }
    return lines;
  }
  static std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    size_t start = 0, comma;
    while ((comma = line.find(',', start)) != std::string::npos) {
      f.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    f.push_back(line.substr(start));
    return f;
  }
  // Fields 3 to 8 (the child's IVs) joined again.
  static std::string ChildFields(const std::vector<std::string>& f, size_t first) {
    std::string s;
    for (size_t i = first; i < first + 6; ++i) s += (i > first ? "," : "") + f[i];
    return s;
  }
  void TypeParents(const char* const values[12]) {
    const char* names[12] = {"PIV00", "PIV01", "PIV02", "PIV03", "PIV04", "PIV05",
                             "PIV10", "PIV11", "PIV12", "PIV13", "PIV14", "PIV15"};
    for (int i = 0; i < 12; ++i) Type(names[i], values[i]);
  }
  // The child's IVs as the list shows them, worked out by the model.
  static std::string ChildText(uint32_t seed, const int32_t parents[12]) {
    cInheritance egg;
    egg.Run(seed, parents);
    return cIVs(egg.childComposite).Text();
  }
};

// "?" in the first parent's HP counts as 80 and overflows into Attack.
const char* const kTypedParents[12] = {"?", "30", "29", "28", "27", "26", "1", "2", "3", "4", "5", "6"};
const int32_t kParents[12] = {80, 30, 29, 28, 27, 26, 1, 2, 3, 4, 5, 6};

TEST_F(GomiTest, RandomSearchWritesTwoLinesFromTheFirstTwoDateSeeds) {
  TypeParents(kTypedParents);
  Type("List2Min", "6");
  Type("List2Max", "4");
  DateSeedState = 0x0BADCAFE;
  ClickAndWait("Button21");
  EXPECT_TRUE(desktop_.messages.empty());
  EXPECT_EQ(Txt("List2Min"), "4");
  const auto lines = FileLines("output/idenlist.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  初期seed, 何回後,実際のseed, H, A, B, C, D, S,タイプ　　,威力,備考");
  uint32_t state = 0x0BADCAFE;
  for (int i = 1; i <= 2; ++i) {
    const uint32_t d = RandomDateSeed(state, 0x2500);
    const uint32_t s = Advance(d, 4);
    const auto f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 20u) << lines[i];
    EXPECT_EQ(f[0], HexSeed(d));
    EXPECT_EQ(f[1], "  4回後");
    EXPECT_EQ(f[2], HexSeed(s));
    EXPECT_EQ(ChildFields(f, 3), ChildText(s, kParents));
    if (i == 1) state = NextDateSeedState(state);
  }
  // The second line reached the limit: the state stepped after the first trial only.
  EXPECT_EQ(DateSeedState, state);
  EXPECT_EQ(desktop_.opened, std::vector<std::string>{"output/idenlist.txt"});
}

TEST_F(GomiTest, RandomSearchFilterFields) {
  Type("IFIV0", "20");
  W<QComboBox>("IFHPT")->setCurrentIndex(9);  // ほのお
  Type("IFHPV", "60");
  Type("List2Limit", "3");
  Type("List2Limit2", "20000");
  Type("R4Range", "0xFFFF");
  DateSeedState = 12345;
  ClickAndWait("Button21");
  const auto lines = FileLines("output/idenlist.txt");
  ASSERT_EQ(lines.size(), 5u);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 20u) << lines[i];
    EXPECT_GE(std::stoi(f[3]), 20) << lines[i];
    EXPECT_EQ(f[9], "ほのお    ") << lines[i];
    EXPECT_GE(std::stoi(f[10]), 60) << lines[i];
  }
}

TEST_F(GomiTest, RandomSearchStopsAtAFieldThatIsNoNumber) {
  Type("List2Max", "abc");
  const uint32_t before = DateSeedState;
  ClickAndWait("Button21");
  EXPECT_EQ(desktop_.messages, std::vector<std::string>{"'abc' は有効な整数値ではありません"});
  EXPECT_EQ(FileLines("output/idenlist.txt").size(), 1u);  // the header only
  EXPECT_TRUE(desktop_.opened.empty());
  EXPECT_EQ(DateSeedState, before);
}

TEST_F(GomiTest, AFileThatCannotBeCreatedIsReported) {
  std::filesystem::create_directories("output/idenlist 連続.txt");
  ClickAndWait("Button28");
  ASSERT_EQ(desktop_.messages.size(), 1u);
  EXPECT_EQ(desktop_.messages[0].rfind("出力用ファイルが作れません。", 0), 0u);
  EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(GomiTest, ContinuousListHasTwentyThousandConsecutiveSeeds) {
  TypeParents(kTypedParents);
  ClickAndWait("Button28");
  EXPECT_TRUE(desktop_.messages.empty());
  const std::string path = "output/idenlist 連続.txt";
  EXPECT_EQ(desktop_.opened, std::vector<std::string>{path});
  const auto lines = FileLines(path);
  ASSERT_EQ(lines.size(), 20001u);
  EXPECT_EQ(lines[0], "  x回目,      Seed, H, A, B, C, D, S,タイプ　　,威力,備考");
  uint32_t s = 0xFF180250;
  bool sawOverflow = false;
  for (int i = 0; i < 20000; ++i) {
    char head[16];
    std::snprintf(head, sizeof head, "%05d回,", i);
    const auto f = Fields(lines[static_cast<size_t>(i) + 1]);
    ASSERT_EQ(f.size(), 19u) << i;
    ASSERT_EQ(f[0] + "," + f[1] + ",", head + HexSeed(s) + ",") << i;
    if (i < 50) {
      EXPECT_EQ(ChildFields(f, 2), ChildText(s, kParents)) << i;
    }
    // HP passed on from the first parent: 80 shows as 16 and lifts Attack.
    if (f[10] == "先-H") {
      sawOverflow = true;
      EXPECT_EQ(f[2], "16") << i;
    }
    s = NextSeed(s);
  }
  EXPECT_TRUE(sawOverflow);
}

}  // namespace
