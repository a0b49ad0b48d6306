// Runs that write several files: the set is one run's, a run that finds the
// folder held waits for it, and every failed file is named once with its
// path and the system's reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>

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

// Waits until a file of the given name is put in place in the watched folder.
void WaitForFile(int inotify, const std::string& name) {
  alignas(inotify_event) char buf[4096];
  for (;;) {
    const ssize_t n = read(inotify, buf, sizeof buf);
    ASSERT_GT(n, 0);
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      if (e->len > 0 && name == e->name) return;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
}

// Two frame-list runs into one folder, several rounds: the second (seed 2,
// one frame) starts once the first (seed 1, a long list) has put its first
// file in place, so that without the folder held it would often end before
// the first run's last file, leaving two files of seed 2 and one of seed 1. Each time the three
// files are one run's set, and both runs succeed.
TEST_F(CliOutputSet, TwoRunsAtOnceLeaveOneRunsSet) {
  const char* count[3] = {"", "400000", "1"};
  std::vector<std::string> alone[3];
  for (int seed = 1; seed <= 2; ++seed) {
    ASSERT_EQ(RunHere(std::string("frame-list --seed ") + std::to_string(seed) + " --count " + count[seed]), 0) << err_;
    alone[seed] = ReadSet();
  }
  for (int round = 0; round < 6; ++round) {
    fs::remove_all(dir_ / "output");
    fs::create_directory(dir_ / "output");
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (dir_ / "output").c_str(), IN_MOVED_TO), 0);
    CliChild first({"frame-list", "--seed", "1", "--count", count[1]}, dir_);
    WaitForFile(watch, fs::path(kSet[0]).filename().string());
    close(watch);
    CliChild second({"frame-list", "--seed", "2", "--count", count[2]}, dir_);
    EXPECT_EQ(first.Finish(), 0) << first.Err();
    EXPECT_EQ(second.Finish(), 0) << second.Err();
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
