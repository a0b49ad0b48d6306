// Runs that write several files: the set is one run's, a run that finds the
// folder held waits for it, and every failed file is named once with its
// path and the system's reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

class CliOutputSet : public CliFolderTest {
 protected:
  const std::vector<std::string> kSet = {"output/シンクロ有り(13 - ようき) Normal-DP + 0.txt", "output/フィルタ.txt",
                                         "output/補正無しリスト.txt"};
  std::vector<std::string> ReadSet() {
    std::vector<std::string> set;
    for (const std::string& f : kSet) set.push_back(Read(f));
    return set;
  }
};

// Two frame-list runs into one folder at once, several rounds: each time the
// three files are all of seed 1 or all of seed 2, and both runs succeed.
TEST_F(CliOutputSet, TwoRunsAtOnceLeaveOneRunsSet) {
  std::vector<std::string> alone[3];
  for (int seed = 1; seed <= 2; ++seed) {
    ASSERT_EQ(RunHere("frame-list --count 65000 --seed " + std::to_string(seed)), 0) << err_;
    alone[seed] = ReadSet();
  }
  ASSERT_NE(alone[1], alone[2]);
  for (int round = 0; round < 6; ++round) {
    fs::remove_all(dir_ / "output");
    const std::string run = ShellQuote(DPRNG_CLI_PATH) + " frame-list --count 65000 --seed ";
    const CliResult both = RunShell("cd " + ShellQuote(dir_.string()) + " && { (" + run +
                                    "1 >/dev/null; echo $? >s1) & (" + run + "2 >/dev/null; echo $? >s2) & wait; }");
    EXPECT_EQ(Read("s1"), "0\n") << both.err;
    EXPECT_EQ(Read("s2"), "0\n") << both.err;
    const std::vector<std::string> set = ReadSet();
    EXPECT_TRUE(set == alone[1] || set == alone[2]) << "round " << round;
  }
}

// A run that finds the folder held says which run holds it, waits, and
// writes its set once the holder lets go.
TEST_F(CliOutputSet, AHeldFolderIsWaitedForAndItsHolderNamed) {
  fs::create_directory(dir_ / "output");
  const int fd = open((dir_ / "output" / ".lock").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const std::string name = "pid 1: ほかの実行";
  ASSERT_EQ(write(fd, name.data(), name.size()), static_cast<ssize_t>(name.size()));
  CliChild run({"frame-list", "--count", "3"}, dir_, true);
  ASSERT_TRUE(run.ReadLines(1));
  EXPECT_EQ(run.out, "出力用フォルダ output は別の実行 (pid 1: ほかの実行) が使っています。終わるまで待ちます\n");
  EXPECT_FALSE(fs::exists(dir_ / kSet[1]));  // nothing written while it waits
  flock(fd, LOCK_UN);
  close(fd);
  EXPECT_EQ(run.Finish(), 0) << run.out;
  for (const std::string& f : kSet) EXPECT_TRUE(fs::exists(dir_ / f)) << f;
}

// Files that cannot be created: one message per failure with the path and
// the reason, and the rest of the set is not tried.
TEST_F(CliOutputSet, AFileThatCannotBeCreatedIsNamedWithItsReason) {
  fs::create_directories(dir_ / "output" / "フィルタ.txt");
  EXPECT_EQ(RunHere("frame-list --count 3"), 1);
  EXPECT_EQ(err_, "出力用ファイルを作れませんでした: output/フィルタ.txt (Is a directory)\n");
  EXPECT_EQ(out_, "");
}

// A full disk (a file size limit stands in for it) with --force: each of the
// three files kept in part has its own line, with the reason.
TEST_F(CliOutputSet, EveryPartialFileHasItsLine) {
  const CliResult r = RunShell("cd " + ShellQuote(dir_.string()) + " && trap '' XFSZ && ulimit -f 100 && exec " +
                               ShellQuote(DPRNG_CLI_PATH) + " frame-list --count 30000 --force");
  EXPECT_EQ(r.status, 1);
  for (const std::string& f : kSet) {
    const std::string kept = f.substr(0, f.size() - 4) + "_途中.txt";
    EXPECT_TRUE(fs::exists(dir_ / kept)) << kept;
    EXPECT_NE(r.err.find("出力用ファイルに最後まで書き込めませんでした: " + f + " (元のファイルはそのままです。" +
                         "途中まで書き込んだ内容はファイルに残っています: " + kept + ") 理由: File too large\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("書き込んだファイル: " + kept + "\n"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Lines(r.err).size(), 6u) << r.err;
}

}  // namespace
