// dprng-cli frame-list, run as a program in a fresh folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/prng.h"
#include "platform/cp932.h"

#include "cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

class FrameListCli : public CliFolderTest {
 protected:
  int Run(const std::string& args) { return RunHere("frame-list " + args); }
  std::vector<std::string> FileLines(const std::string& name) {
    const std::string text = cp932::ToUtf8(Read(fs::path("output") / name));
    std::vector<std::string> out;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return out;
  }
};

// Six IVs of two IV draws, display order, as the list prints them.
std::string IvColumns(uint32_t w1, uint32_t w2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02u,%02u,%02u,%02u,%02u,%02u", w1 & 31, (w1 >> 5) & 31, (w1 >> 10) & 31,
                (w2 >> 5) & 31, (w2 >> 10) & 31, w2 & 31);
  return buf;
}

TEST_F(FrameListCli, RoamingListWithGuiDefaults) {
  ASSERT_EQ(Run("--seed 0xABCDEF01 --type 徘徊 --count 12 --start 3"), 0) << err_;
  EXPECT_EQ(out_, "");
  const auto list = FileLines("徘徊 Normal-DP +2.txt");
  ASSERT_EQ(list.size(), 13u);
  // Frame 0: PID from the first two draws, IVs from the next two.
  uint32_t s = 0xABCDEF01u;
  uint32_t d[4];
  for (auto& x : d) x = DrawOf(s = NextSeed(s));
  EXPECT_EQ(list[1].rfind("00000回目," + IvColumns(d[2], d[3]) + ",", 0), 0u) << list[1];
  EXPECT_EQ(FileLines("補正無しリスト.txt"), list);
  EXPECT_EQ(FileLines("フィルタ.txt")[0], list[0]);
}

TEST_F(FrameListCli, GbaPatternAndSyncFiles) {
  ASSERT_EQ(Run("--method 'Normal GBA' --count 3 --start 5"), 0) << err_;
  EXPECT_EQ(out_, "GBA版ではシンクロ判定などが異なるので、そのまま全てのシードに対しての個体値を出力します\n");
  EXPECT_TRUE(fs::exists(dir_ / "output" / "徘徊 Normal-DP +4.txt"));
  ASSERT_EQ(Run("--sync 全て出力 --count 2"), 0) << err_;
  EXPECT_TRUE(fs::exists(dir_ / "output" / "シンクロ有り(24 - きまぐれ) Normal-DP + 0.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "output" / "シンクロ有り(00 - がんばりや) Normal-DP + 0.txt"));
}

TEST_F(FrameListCli, BadInputWritesNothing) {
  for (const char* args :
       {"--seed abc", "--count 1e3", "--count 3000000000", "--type シンクロ", "--sync 全部", "--iv-min 1,2,3",
        "--shiny maybe", "--tid x", "--nature abc", "--hp-type 炎", "--start", "--colour 1"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(err_, "") << args;
    EXPECT_FALSE(fs::exists(dir_ / "output")) << args;
  }
}

TEST_F(FrameListCli, LargeCountIsLoweredAndFailuresGoToStandardError) {
  fs::create_directories(dir_ / "output" / "フィルタ.txt");
  fs::create_directories(dir_ / "output" / "補正無しリスト.txt");
  // --force: the lowered count still needs tens of gigabytes.
  EXPECT_EQ(Run("--count 300000000 --force"), 1);
  EXPECT_EQ(out_, "回数が大きすぎると危険なので200000000回にセットします\n");
  // Failures go to standard error, as with every other subcommand: the first
  // file that cannot be created, with its path and reason, ends the set.
  EXPECT_EQ(err_, "出力用ファイルを作れませんでした: output/フィルタ.txt (Is a directory)\n");
}

TEST_F(FrameListCli, HelpListsTheOptions) {
  ASSERT_EQ(Run("--help"), 0);
  for (const char* opt : {"--seed", "--type", "--sync", "--count", "--start", "--method", "--nature", "--ability",
                          "--gender-max", "--iv-min", "--hp-type", "--hp-power", "--shiny", "--tid", "--sid"})
    EXPECT_NE(out_.find(opt), std::string::npos) << opt;
}

}  // namespace
