// What every subcommand refuses: options it does not use, numbers outside the
// range the command line takes, files mixed with options. Bad input ends with
// status 2, a message on standard error and nothing written.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

class CliContract : public CliFolderTest {
 protected:
  int Run(const std::string& args) { return RunHere(args); }
  bool NothingWritten() const { return fs::is_empty(dir_); }
};

// Each subcommand with an option it has no use for (another subcommand's).
TEST_F(CliContract, OptionsASubcommandDoesNotUseAreRefused) {
  const struct {
    const char* args;
    const char* option;
  } cases[] = {
      {"restricted-search --tid abc --sid ''", "--tid"},
      {"restricted-search --sid 1", "--sid"},
      {"identify --tid 1", "--tid"},
      {"egg-iv-search --seed 1", "--seed"},
      {"egg-iv-list --limit 1", "--limit"},
      {"frame-list --offset 3", "--offset"},
      {"inverse-list --tid 0", "--tid"},
      {"date-seed --seed 1", "--seed"},
      {"encounter-check --count 1", "--count"},
      {"egg-list --force", "--force"},
      {"secret-id --sid 1", "--sid"},
      {"iv-to-pid --tid 1", "--tid"},
      {"pid-to-iv --ivs 1,2,3,4,5,6", "--ivs"},
      {"chain-shiny --nature ようき", "--nature"},
      {"shiny-search --seed 1", "--seed"},
      {"check --count 1", "--count"},
      {"sweet-scent --low-min 1", "--low-min"},
      {"time-seed --force", "--force"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(err_.find(c.option), std::string::npos) << c.args << ": " << err_;
    EXPECT_EQ(out_, "") << c.args;
    EXPECT_TRUE(NothingWritten()) << c.args;
  }
}

// An IV that describes a creature is 0 to 31; 32 does not spill into the next
// stat. The message names the value.
TEST_F(CliContract, IVsOfACreatureOutsideZeroTo31AreRefused) {
  const struct {
    const char* args;
    const char* value;
  } cases[] = {
      {"identify --ivs 32,0,0,0,0,0", "32"},          {"iv-to-pid --ivs 0,0,0,0,0,-1", "-1"},
      {"chain-shiny --ivs 0,0,0x20,0,0,0", "0x20"},   {"check --pid 1 --ivs 31,31,31,31,31,99", "99"},
      {"egg-iv-search --parent1 0,0,0,0,32,0", "32"}, {"egg-iv-list --parent2 -1,0,0,0,0,0", "-1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(err_.find(std::string(" ") + c.value + " は範囲外です (個体値は 0 から 31)"), std::string::npos)
        << c.args << ": " << err_;
    EXPECT_EQ(out_, "") << c.args;
    EXPECT_TRUE(NothingWritten()) << c.args;
  }
}

// Filter values do not wrap: each option says its range.
TEST_F(CliContract, FilterValuesOutsideTheirRangeAreRefused) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"frame-list --count 1 --gender-max 256", "--gender-max: 256 は範囲外です (0 から 255)"},
      {"frame-list --count 1 --gender-max -1", "--gender-max: -1 は範囲外です (0 から 255)"},
      {"frame-list --count 1 --iv-min 288,0,0,0,0,0", "--iv-min: 288 は範囲外です (個体値は 0 から 31)"},
      {"frame-list --count 1 --hp-power 71", "--hp-power: 71 は範囲外です (0 から 70)"},
      {"iv-to-pid --gender-min 300", "--gender-min: 300 は範囲外です (0 から 255)"},
      {"shiny-search --gender-min 0x100", "--gender-min: 0x100 は範囲外です (0 から 255)"},
      {"restricted-search --iv-min 32,0,0,0,0,0", "--iv-min: 32 は範囲外です (個体値は 0 から 31)"},
      {"egg-iv-search --hp-power 100", "--hp-power: 100 は範囲外です (0 から 70)"},
      {"sweet-scent --count 1 --gender-max 65536", "--gender-max: 65536 は範囲外です (0 から 255)"},
      {"sweet-scent --count 1 --iv-max 31,31,31,31,31,65567", "--iv-max: 65567 は範囲外です (個体値は 0 から 31)"},
      {"time-seed --iv-min 0,-1,0,0,0,0", "--iv-min: -1 は範囲外です (個体値は 0 から 31)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(err_.find(c.message), std::string::npos) << c.args << ": " << err_;
    EXPECT_TRUE(NothingWritten()) << c.args;
  }
}

TEST_F(CliContract, TheEndsOfEachRangeAreTaken) {
  EXPECT_EQ(Run("frame-list --count 1 --gender-max 0 --iv-min 31,31,31,31,31,31 --hp-power 70"), 0) << err_;
  EXPECT_EQ(Run("frame-list --count 1 --gender-max=255 --iv-min=0,0,0,0,0,0 --hp-power=0"), 0) << err_;
  EXPECT_EQ(Run("identify --ivs 31,31,31,31,31,31"), 0) << err_;
}

TEST_F(CliContract, DoubleDashEndsTheOptions) {
  std::ofstream(dir_ / "--odd-name.pkm", std::ios::binary) << std::string(136, '\0');
  ASSERT_EQ(Run("check -- --odd-name.pkm"), 0) << err_;
  std::istringstream lines(out_);
  std::string first;
  std::getline(lines, first);
  EXPECT_EQ(first, "--odd-name.pkm");
  // "--help" after "--" is a file name too (one that is missing).
  ASSERT_EQ(Run("check -- --help"), 0) << err_;
  EXPECT_EQ(out_.rfind("--help\n", 0), 0u) << out_;
  // A subcommand that takes no files refuses what follows "--".
  EXPECT_EQ(Run("identify -- --ivs"), 2);
}

TEST_F(CliContract, CheckRefusesFilesMixedWithOptions) {
  std::ofstream(dir_ / "a.pkm", std::ios::binary) << std::string(136, '\0');
  for (const char* args : {"check --pid 1 a.pkm", "check a.pkm --ivs 1,2,3,4,5,6", "check --tid=5 -- a.pkm"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(err_.find("一緒に指定できません"), std::string::npos) << args << ": " << err_;
    EXPECT_EQ(out_, "") << args;
  }
}

// A file that takes no more bytes (a full disk): the run says that it could
// not write the file to its end, names it, and leaves it.
TEST_F(CliContract, AWriteThatFailsMidwayNamesTheFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const struct {
    const char* args;
    const char* file;
  } cases[] = {
      {"frame-list --count 3000 --type シンクロ無し", "フィルタ.txt"},
      {"frame-list --count 10", "補正無しリスト.txt"},
      {"inverse-list --count 10 --time-only no", "逆算リスト.txt"},
      {"egg-list", "egg.txt"},
      {"sweet-scent --count 10", "filter2.txt"},
      {"egg-iv-list", "idenlist 連続.txt"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_ / "output");
    fs::create_directory(dir_ / "output");
    fs::create_symlink("/dev/full", dir_ / "output" / c.file);
    EXPECT_EQ(Run(c.args), 1) << c.args;
    const std::string message = std::string("出力用ファイルに最後まで書き込めませんでした: output/") + c.file +
                                " (途中まで書き込んだ内容はファイルに残っています)";
    EXPECT_NE(err_.find(message), std::string::npos) << c.args << ": " << err_;
    EXPECT_EQ(err_.find("作れません"), std::string::npos) << c.args << ": " << err_;
    EXPECT_TRUE(fs::is_symlink(dir_ / "output" / c.file)) << c.args;
  }
}

// The largest runs against a small file system (/dev/shm holds memory, far
// less than they need): refused with status 2 and nothing written, unless
// --force, which starts them (into /dev/full here, so they end at once).
TEST_F(CliContract, OutputThatWillNotFitIsRefusedUnlessForced) {
  char tmpl[] = "/dev/shm/clicontractXXXXXX";
  if (!mkdtemp(tmpl)) GTEST_SKIP() << "no /dev/shm";
  const fs::path shm = tmpl;
  struct statvfs st;
  ASSERT_EQ(statvfs(tmpl, &st), 0);
  const double free = static_cast<double>(st.f_bavail) * static_cast<double>(st.f_frsize);
  fs::create_directory_symlink(shm, dir_ / "output");
  const struct {
    const char* args;
    double needsAtLeast;
    std::vector<const char*> files;
  } cases[] = {
      {"frame-list --sync 全て出力 --count 200000000", 300e9, {}},
      {"frame-list --count 200000000",
       30e9,
       {"シンクロ有り(13 - ようき) Normal-DP + 0.txt", "フィルタ.txt", "補正無しリスト.txt"}},
      {"inverse-list --count 4294967296 --time-only no", 100e9, {"逆算リスト.txt"}},
      {"sweet-scent --count 200000000", 20e9, {"filter2.txt"}},
  };
  for (const auto& c : cases) {
    if (free >= c.needsAtLeast) continue;
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(err_.find("必要ですが、出力先の空きは"), std::string::npos) << c.args << ": " << err_;
    EXPECT_NE(err_.find("--force"), std::string::npos) << c.args << ": " << err_;
    EXPECT_TRUE(fs::is_empty(shm)) << c.args;
    if (c.files.empty() || !fs::exists("/dev/full")) continue;
    for (const char* f : c.files) fs::create_symlink("/dev/full", shm / f);
    EXPECT_EQ(Run(std::string(c.args) + " --force"), 1) << c.args;
    EXPECT_NE(err_.find("出力用ファイルに最後まで書き込めませんでした"), std::string::npos) << c.args << ": " << err_;
    for (const auto& entry : fs::directory_iterator(shm)) EXPECT_TRUE(fs::is_symlink(entry.path())) << entry.path();
    for (const auto& entry : fs::directory_iterator(shm)) fs::remove(entry.path());
  }
  fs::remove_all(shm);
}

// A run that fits starts without a word about space.
TEST_F(CliContract, OutputThatFitsNeedsNoForce) {
  EXPECT_EQ(Run("inverse-list --count 100 --time-only no"), 0) << err_;
  EXPECT_EQ(err_, "書き込んだファイル: output/逆算リスト.txt\n");
  EXPECT_EQ(Run("inverse-list --count 100 --time-only no --force"), 0) << err_;
  EXPECT_EQ(Run("inverse-list --force=yes"), 2);
}

}  // namespace
