/*
 * Runs the egg IV commands in a test folder and checks the list files they write, down to exact
 * rows that show which IVs an egg took from which parent. The files are CP932 with CRLF line ends,
 * so a test either encodes its expectation or decodes the file first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/prng.h"
#include "platform/cp932.h"

#include "cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

// The base fixture holds the output and error text of the latest run, so look at them before
// calling Cli again.
class EggCliTest : public CliFolderTest {
 protected:
  int Cli(const std::string& args) { return RunHere(args); }
};

// First parent 10..15 and second 20..25 by stat index (HP, Atk, Def, Spe,
// SpA, SpD), given in display order.
const std::string kParents = "--parent1 10,11,12,14,15,13 --parent2 20,21,22,24,25,23";

TEST_F(EggCliTest, SearchFromAGivenStateIsRepeatable) {
  const std::string args = "egg-iv-search " + kParents + " --state 0x12345678 --trials 1";
  ASSERT_EQ(Cli(args), 0) << err_;
  const std::string file = Read("output/idenlist.txt");
  // The last six numbers are the egg's own IVs, 07,21,22,27,11,21. 先-A replaces Attack 21 with the
  // first parent's 11 and 先-C replaces C 27 with 14, giving 07,11,22,14,11,21; the repeated 先-A
  // changes nothing more.
  EXPECT_EQ(file, cp932::FromUtf8("  初期seed, 何回後,実際のseed, H, A, B, C, D, S,タイプ　　,威力,備考\r\n"
                                  "0x340D0373,  4回後,0x19F62587,07,11,22,14,11,21,くさ      ,64  ,先-A,先-A,先-C,"
                                  "07,21,22,27,11,21\r\n"));
  EXPECT_NE(out_.find("state=" + std::to_string(NextSeed(0x12345678u * 0x20090225u))), std::string::npos) << out_;
  // Deleting the file proves that the second run writes it anew.
  fs::remove(dir_ / "output/idenlist.txt");
  ASSERT_EQ(Cli(args), 0) << err_;
  EXPECT_EQ(Read("output/idenlist.txt"), file);
}

TEST_F(EggCliTest, ListWritesTwentyThousandLines) {
  ASSERT_EQ(Cli("egg-iv-list --seed 0xFF180250 " + kParents), 0) << err_;
  const std::string file = cp932::ToUtf8(Read("output/idenlist 連続.txt"));
  size_t lines = 0;
  for (size_t p = 0; (p = file.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  // One header and 20000 rows, numbered from 00000, whose row is the given seed itself.
  EXPECT_EQ(lines, 20001u);
  EXPECT_NE(file.find("\r\n00000回,0xFF180250,"), std::string::npos);
  // Here 後-C and 後-S bring 24 and 23 from the second parent, and 先-A brings 11 from the first.
  EXPECT_NE(file.find("\r\n00001回,0x07CDBC83,27,11,04,24,28,23,どく      ,36  ,後-C,後-S,先-A,27,18,04,09,28,13\r\n"),
            std::string::npos);
}

TEST_F(EggCliTest, BadInputExitsWithStatusTwoAndWritesNothing) {
  const char* cases[] = {"egg-iv-search --parent1 1,2,3", "egg-iv-search --frames-min abc",
                         "egg-iv-search --hp-type fire",  "egg-iv-search --iv-min 40,0,0,0,0,0",
                         "egg-iv-search --state xyz",     "egg-iv-search --color red",
                         "egg-iv-list --seed 0xZZ",       "egg-iv-list --parent2 1,2,3,4,5,x"};
  for (const char* c : cases) {
    EXPECT_EQ(Cli(c), 2) << c;
    EXPECT_FALSE(err_.empty()) << c;
    EXPECT_FALSE(fs::exists(dir_ / "output")) << c;
  }
}

}  // namespace
