/*
 * Runs the sweet-scent and time-seed commands and checks the text files they write under output/,
 * as well as the exit status and the messages. Cli runs a command, Lines then reads a result file
 * back as UTF-8 without its line ends, and entry 0 is the header. A later command writes over the
 * same file name, so the lines must be read again after each run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "platform/cp932.h"

namespace {

// Runs dprng-cli in a fresh folder; the exit status, standard error and the
// named output file (UTF-8, CR LF kept).
class SweetScentCli : public CliFolderTest {
 protected:
  int Cli(const std::string& args) { return RunHere(args); }
  std::string ReadUtf8(const std::string& name) const { return cp932::ToUtf8(Read(name)); }
  // Splitting at LF leaves the CR on the line, so it is checked and cut off here; the end of the
  // last line adds no empty entry.
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(ReadUtf8(name));
    std::string l;
    while (std::getline(in, l)) {
      EXPECT_EQ(l.back(), '\r');
      out.push_back(l.substr(0, l.size() - 1));
    }
    return out;
  }
};

TEST_F(SweetScentCli, ListWithMapSlotsAndFilters) {
  ASSERT_EQ(Cli("sweet-scent --seed 0x1234 --count 500 --encounter なみのり --map 203ばんどうろ --slots 0 --shiny no"),
            0);
  auto lines = Lines("output/filter2.txt");
  ASSERT_GT(lines.size(), 100u);
  EXPECT_EQ(lines[0].rfind("   回数   ,", 0), 0u);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i].find(",(00)コダック      "), std::string::npos);
  // The message counts rows without the header, hence size minus one.
  EXPECT_EQ(out_, "output/filter2.txt: " + std::to_string(lines.size() - 1) + " 行\n");

  // The map by index, the second of two items with one name; nature filter.
  ASSERT_EQ(Cli("sweet-scent --count 300 --map 26 --nature ようき --current no"), 0);
  lines = Lines("output/filter2.txt");
  ASSERT_GT(lines.size(), 1u);
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(",ようき"), std::string::npos);
    EXPECT_NE(lines[i].find("アンノーン"), std::string::npos);
  }
}

TEST_F(SweetScentCli, TimeSeedFindsTheSeedsOfTheIVs) {
  ASSERT_EQ(Cli("time-seed --iv-min 31,31,31,31,31,31 --start-point 4 --count-limit 100 --even-only no"), 0);
  const auto lines = Lines("output/filter3.txt");
  ASSERT_EQ(lines.size(), 7u);
  // The seeds come in pairs that differ in the top bit alone, 0x6937CFE6 and 0xE937CFE6: that bit
  // never reaches the 15 bits of a draw that make IVs.
  const char* seeds[6] = {"0x6937CFE6", "0xE937CFE6", "0x68501323", "0xE8501323", "0xF942BA62", "0x7942BA62"};
  for (int i = 0; i < 6; ++i) {
    // The first row has to start with "候補0001 ,0x6937CFE6,", so the order of the seeds is checked
    // too.
    EXPECT_EQ(lines[i + 1].rfind(std::string("候補000") + std::to_string(i + 1) + " ," + seeds[i] + ",", 0), 0u);
    EXPECT_NE(lines[i + 1].find(",31,31,31,31,31,31,あく    ,  70,"), std::string::npos);
  }
}

TEST_F(SweetScentCli, BadInputExitsWithStatus2) {
  const char* bad[] = {"sweet-scent --count abc", "sweet-scent --start-point 5",
                       "sweet-scent --map 172",   "sweet-scent --map どこでもない",
                       "sweet-scent --slots 12",  "sweet-scent --iv-min 1,2,3",
                       "sweet-scent --lead なし", "time-seed --descending 1,1,2,1,1,1",
                       "time-seed --low-min zz",  "time-seed --unknown 1"};
  for (const char* args : bad) {
    EXPECT_EQ(Cli(args), 2) << args;
    EXPECT_FALSE(err_.empty()) << args;
  }
  // err_ holds the message of the last command run, so the unknown option must stay last in the
  // list.
  EXPECT_NE(err_.find("--unknown"), std::string::npos);
}

}  // namespace
