// dprng-cli's list-page tools, run as a program in a fresh folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_run.h"
#include "core/prng.h"
#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

namespace fs = std::filesystem;

using CliRun = CliResult;

class ListToolsCli : public CliFolderTest {
 protected:
  // Runs dprng-cli with args (already quoted for the shell) inside the folder.
  CliRun Run(const std::string& args) { return RunCliIn(dir_, args); }
};

TEST_F(ListToolsCli, SecretIdPrintsTheMemoLineAndListSID) {
  const CliRun r = Run("secret-id --pid 0x12345678 --tid 12345");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "計算終わり 裏IDは 29808～29815 （この範囲ならどの値を使っても同じです。）\n"
            "ListSID=29808\n");
}

TEST_F(ListToolsCli, DateSeedPrintsTheListSeedText) {
  EXPECT_EQ(Run("date-seed --year 2008 --month 12 --day 31 --hour 23 --minute 59 --second 59").out, "0xEA170262\n");
  // As in the window, a field that is no number takes its default (month 1).
  EXPECT_EQ(Run("date-seed --year 2000 --month x --day 1 --hour 0 --minute 0 --second 0 --addend 0").out,
            "0x01000000\n");
}

TEST_F(ListToolsCli, EncounterCheckPrintsTheMemoLines) {
  const CliRun r = Run("encounter-check --target 3 --party 3 --type なみのり");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "目標回数は3 回ですが、最後に128歩歩いて調整する必要があるので 目標から手持ち分の3を引いた値 0 "
            "を目標値とします。\n"
            "発生させるエンカウント判定回数 : 0回\n");
}

TEST_F(ListToolsCli, FilesAreWrittenUnderOutput) {
  CliRun r = Run("egg-list --seed 5489");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string egg = cp932::ToUtf8(Read("output/egg.txt"));
  EXPECT_TRUE(egg.starts_with("回数,PID,性格値,特性値,性別値\r\n00001回目,D091BB5C,")) << egg.substr(0, 80);

  r = Run("inverse-list --seed 0x12345678 --count 2 --time-only no");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(cp932::ToUtf8(Read("output/逆算リスト.txt")),
            "-    0回目,0x12345678\r\n-    1回目," + HexSeed(PrevSeed(0x12345678)) + "\r\n");
}

TEST_F(ListToolsCli, BadInputExitsWithStatusTwoAndWritesNothing) {
  const char* cases[] = {
      "egg-list --sid abc",
      "egg-list --nature ふつう",
      "egg-list --masuda maybe",
      "inverse-list --count lots",
      "inverse-list --time-only 1",
      "encounter-check --target -1",
      "encounter-check --type どこか",
      "secret-id --pid 0x12345678 --tid ID",
      "secret-id --seed 1",
  };
  for (const char* args : cases) {
    const CliRun r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  EXPECT_FALSE(fs::exists(dir_ / "output" / "egg.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "output" / "逆算リスト.txt"));
}

TEST_F(ListToolsCli, AFileThatCannotBeCreatedIsReported) {
  fs::create_directories(dir_ / "output" / "egg.txt");
  const CliRun r = Run("egg-list");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "出力用ファイルを作れませんでした: output/egg.txt (Is a directory)\n");
}

}  // namespace
