// dprng-cli's "pid" page commands, run as a program in a fresh folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "platform/cp932.h"

namespace {

struct CliRun {
  int status;
  std::vector<std::string> out;
  std::string err;
};

class PidCli : public CliFolderTest {
 protected:
  CliRun Cli(const std::string& args) {
    const CliResult run = RunCliIn(dir_, args);
    CliRun r{run.status, {}, run.err};
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) r.out.push_back(line);
    return r;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  static bool HasPart(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// A creature of the normal layout made forward from an origin seed: PID low
// half, high half, then the two IV words.
struct Creature {
  uint32_t pid;
  int ivs[6];                   // storage order
  std::string IvsArg() const {  // display order
    return std::to_string(ivs[0]) + "," + std::to_string(ivs[1]) + "," + std::to_string(ivs[2]) + "," +
           std::to_string(ivs[4]) + "," + std::to_string(ivs[5]) + "," + std::to_string(ivs[3]);
  }
};
Creature MakeNormal(uint32_t origin) {
  uint32_t s = origin;
  auto draw = [&s] {
    s = s * 0x41C64E6Du + 0x6073u;
    return s >> 16;
  };
  Creature c;
  const uint32_t low = draw(), high = draw();
  c.pid = (high << 16) | low;
  const uint32_t w1 = draw() & 0x7FFF, w2 = draw() & 0x7FFF;
  const uint32_t composite = w1 | (w2 << 15);
  for (int i = 0; i < 6; ++i) c.ivs[i] = static_cast<int>((composite >> (5 * i)) & 31);
  return c;
}

}  // namespace

TEST_F(PidCli, CreatureFoundBackByEachTool) {
  const uint32_t origin = 0x5EED1234u;
  const Creature c = MakeNormal(origin);
  char pid10[16];
  std::snprintf(pid10, sizeof pid10, "%010u", c.pid);

  CliRun r = Cli("iv-to-pid --ivs " + c.IvsArg() + " --methods 1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out[0].rfind("個体値 = ", 0), 0u);
  EXPECT_TRUE(HasPart(r.out, std::string("性格値:") + pid10));
  EXPECT_TRUE(HasPart(r.out, "Normal D/P or GBA - シード " + std::to_string(origin) + " "));
  for (size_t i = 1; i < r.out.size(); ++i) EXPECT_NE(r.out[i].find("Normal D/P or GBA"), std::string::npos);

  r = Cli("pid-to-iv --pid " + std::to_string(c.pid));
  ASSERT_EQ(r.status, 0) << r.err;
  char ivLine[128];
  std::snprintf(ivLine, sizeof ivLine, "HP %02d 攻撃 %02d 防御 %02d 特攻 %02d 特防 %02d 素早さ %02d , ", c.ivs[0],
                c.ivs[1], c.ivs[2], c.ivs[4], c.ivs[5], c.ivs[3]);
  bool found = false;
  for (const auto& l : r.out) found |= l.rfind(ivLine, 0) == 0 && l.find(", Normal GBA/DP") != std::string::npos;
  EXPECT_TRUE(found);

  r = Cli("check --pid " + std::to_string(c.pid) + " --ivs " + c.IvsArg());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.size(), 2u);
  EXPECT_EQ(r.out[1], " Normal GBA/DP");

  // The same creature as a record file, beside a missing one.
  std::string record(136, '\0');
  uint32_t ivField = 0;
  for (int i = 0; i < 6; ++i) ivField |= static_cast<uint32_t>(c.ivs[i]) << (5 * i);
  for (int i = 0; i < 4; ++i) {
    record[i] = static_cast<char>(c.pid >> (8 * i));
    record[0x38 + i] = static_cast<char>(ivField >> (8 * i));
  }
  std::ofstream(dir_ / "c.pkm", std::ios::binary) << record;
  r = Cli("check c.pkm missing.pkm");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.size(), 5u);
  EXPECT_EQ(r.out[0], "c.pkm");
  EXPECT_EQ(r.out[2], " Normal GBA/DP");
  EXPECT_EQ(r.out[3], "missing.pkm");
  EXPECT_EQ(r.out[4], "ファイルを開けませんでした（見つかりません）");
}

TEST_F(PidCli, ChainShinyListsTheChainCreature) {
  // A radar-chain creature: PID bits 0-2 of each half from two draws, one draw
  // per bit 3-15, then the IV words.
  const uint32_t tid = 1234, sid = 4321, tsv = tid ^ sid;
  uint32_t s = 0xC0FFEEu;
  auto draw = [&s] {
    s = s * 0x41C64E6Du + 0x6073u;
    return s >> 16;
  };
  uint32_t low = draw() & 7, high = draw() & 7;
  for (int b = 3; b <= 15; ++b) {
    const uint32_t c = draw() & 1;
    if ((tsv >> b) & 1)
      (c ? low : high) |= 1u << b;
    else if (c)
      low |= 1u << b, high |= 1u << b;
  }
  const uint32_t w1 = draw() & 0x7FFF, w2 = draw() & 0x7FFF, composite = w1 | (w2 << 15);
  int iv[6];
  for (int i = 0; i < 6; ++i) iv[i] = static_cast<int>((composite >> (5 * i)) & 31);
  const std::string ivs = std::to_string(iv[0]) + "," + std::to_string(iv[1]) + "," + std::to_string(iv[2]) + "," +
                          std::to_string(iv[4]) + "," + std::to_string(iv[5]) + "," + std::to_string(iv[3]);
  const uint32_t pid = (high << 16) | low;
  char want[32];
  std::snprintf(want, sizeof want, "性格値:%010u , ", pid);

  CliRun r = Cli("chain-shiny --ivs " + ivs + " --tid 1234 --sid 4321");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out[0].find("ID:04D2  裏ID:10E1"), std::string::npos);
  EXPECT_TRUE(HasPart(r.out, want));
  for (size_t i = 1; i < r.out.size(); ++i) {
    const uint32_t p = static_cast<uint32_t>(std::stoul(r.out[i].substr(std::string("性格値:").size(), 10)));
    EXPECT_LT((p >> 16) ^ (p & 0xFFFF) ^ tsv, 8u) << r.out[i];
    EXPECT_NE(r.out[i].find(" , Chain Shiny"), std::string::npos);
  }
  r = Cli("check --pid " + std::to_string(pid) + " --ivs " + ivs + " --tid 1234 --sid 4321");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.back(), "Chain Shiny");
}

TEST_F(PidCli, SearchesWriteTheirFiles) {
  const std::string header = cp932::FromUtf8(
                                 "性格値,性格,性別値,特性,HP,こうげき,ぼうぎょ,とくこう,とくぼう,すばやさ,めざぱタイプ,"
                                 "めざぱ威力,パターン,etc") +
                             "\r\n";
  CliRun r = Cli("shiny-search --tid 0 --sid 0 --iv-min 20,20,20,20,20,20");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.back(), "色違い性格値個体値計算処理終了。結果はout.csvに出力されました。");
  EXPECT_TRUE(Has(r.out, "約98%完了"));
  std::string csv = Read("output/out.csv");
  ASSERT_EQ(csv.rfind(header, 0), 0u);
  std::istringstream rows(csv.substr(header.size()));
  int n = 0;
  for (std::string row; std::getline(rows, row); ++n) {
    const uint32_t pid = static_cast<uint32_t>(std::stoul(row.substr(0, 10)));
    EXPECT_LT((pid >> 16) ^ (pid & 0xFFFF), 8u);
    EXPECT_EQ(row.back(), '\r');
  }
  EXPECT_GT(n, 0);

  r = Cli("restricted-search --nature 指定無し --methods 1,2,3,4,5,6,7,8 --iv-min 25,25,25,25,25,25");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.back(), "Restricted検索処理終了。結果はRestricted.csvに出力されました。");
  csv = Read("output/Restricted.csv");
  ASSERT_EQ(csv.rfind(header, 0), 0u);
  std::istringstream rrows(csv.substr(header.size()));
  for (std::string row; std::getline(rrows, row);) EXPECT_NE(row.find(" GBA Event,Restricted\r"), std::string::npos);
}

TEST_F(PidCli, BadInputIsRefusedWithStatus2) {
  const char* cases[] = {"iv-to-pid --ivs 1,2,3",
                         "iv-to-pid --nature ようきき",
                         "iv-to-pid --methods 0",
                         "iv-to-pid --gender-min x",
                         "pid-to-iv --pid 0x10",
                         "pid-to-iv --pid 1e30",
                         "chain-shiny --tid abc",
                         "shiny-search --iv-min a,b,c,d,e,f",
                         "shiny-search --hp-type ドラ",
                         "restricted-search --bogus 1",
                         "check --pid zz"};
  for (const char* c : cases) {
    const CliRun r = Cli(c);
    EXPECT_EQ(r.status, 2) << c;
    EXPECT_FALSE(r.err.empty()) << c;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "output" / "out.csv")) << c;
  }
}
