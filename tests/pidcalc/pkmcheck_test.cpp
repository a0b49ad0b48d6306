// The check of creature record files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/methods.h"
#include "core/prng.h"
#include "pidcalc/pidcalc.h"

namespace {

// A plain record with the fields the check reads; the rest is noise.
std::string Record(uint32_t pid, uint32_t ivField, uint32_t tid, uint32_t sid, size_t size = 136) {
  // The fields end at 0x3C and put writes by index without a bounds check, so size must not be
  // smaller.
  std::string r(size, '\x5A');
  // Stores v low byte first: 0x11223344 becomes 44 33 22 11.
  auto put = [&r](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) r[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0x00, pid, 4);
  put(0x0C, tid, 2);
  put(0x0E, sid, 2);
  put(0x38, ivField, 4);
  return r;
}

const char* kNoMatch = "一致する組み合わせは見つかりませんでした";

}  // namespace

// Feeds the check with records built from generated creatures, so the verdict expected is the
// method that made them. The chain part then changes the trainer ID alone to show which ID bits
// the verdict depends on.
TEST(PkmCheck, RecordsMadeByEachLayoutAndByTheChain) {
  std::mt19937 rng(41);
  struct Case {
    GenMethod m;
    uint32_t origin;
    const char* verdict;
  };
  const Case cases[] = {
      {GenMethod::NormalDPorGBA, static_cast<uint32_t>(rng()), " Normal GBA/DP"},
      {GenMethod::NonEventDPorGBA, static_cast<uint32_t>(rng()), " Non-Event D/P or GBA"},
      {GenMethod::UltraRareGBA, static_cast<uint32_t>(rng()), " Ultra Rare GBA"},
      {GenMethod::UncommonGBAEvent, 0xEFFF, " Uncommon GBA Event : Restricted"},
      {GenMethod::UncommonGBAEvent, 0xF000, " Uncommon GBA Event : UnRestricted"},
  };
  for (const Case& c : cases) {
    const Generated g = GenerateForward(c.origin, c.m);
    // Bits 30 and 31 of the IV field are shown but do not count.
    const Lines lines = CheckRecordBytes(Record(g.pid, g.ivComposite | 0xC0000000u, 1, 2));
    char shown[64];
    std::snprintf(shown, sizeof shown, "個体値 = %08X , 性格値 = %08X", g.ivComposite | 0xC0000000u, g.pid);
    EXPECT_EQ(lines, (Lines{shown, c.verdict}));
  }
  const uint32_t tid = 34132, sid = 20589;
  const Generated chain = GenerateChainShiny(0x2468ACE0u, tid, sid);
  EXPECT_EQ(CheckRecordBytes(Record(chain.pid, chain.ivComposite, tid, sid))[1], "Chain Shiny");
  // 0x0010 is bit 4, inside the range that counts, so the chain no longer matches.
  EXPECT_EQ(CheckRecordBytes(Record(chain.pid, chain.ivComposite, tid ^ 0x0010, sid))[1], kNoMatch);
  // Only bits 3-15 of the IDs' XOR count.
  EXPECT_EQ(CheckRecordBytes(Record(chain.pid, chain.ivComposite, tid ^ 0x0007, sid))[1], "Chain Shiny");
}

TEST(PkmCheck, ShortFilesReadAsPaddedWithFF) {
  EXPECT_EQ(CheckRecordBytes("")[0], "個体値 = FFFFFFFF , 性格値 = FFFFFFFF");
  const std::string full = Record(0x11223344u, 0x01020304u, 5, 6);
  // Cut after two of the four IV bytes: 04 and 03 are read, the upper two come from the padding.
  EXPECT_EQ(CheckRecordBytes(full.substr(0, 0x3A))[0], "個体値 = FFFF0304 , 性格値 = 11223344");
  EXPECT_EQ(CheckRecordBytes(full.substr(0, 2))[0], "個体値 = FFFFFFFF , 性格値 = FFFF3344");
}

TEST(PkmCheck, AnyBytesGiveTwoLinesAndTheLiteralVerdict) {
  std::mt19937 rng(42);
  for (int t = 0; t < 3000; ++t) {
    // Lengths run from 0 to 199, both below and above a record of 136 bytes.
    std::string bytes(rng() % 200, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    if (t % 3 == 0) {  // a real record cut short somewhere
      const Generated g = GenerateForward(rng(), static_cast<GenMethod>(rng() % 8));
      bytes = Record(g.pid, g.ivComposite, rng() & 0xFFFF, rng() & 0xFFFF).substr(0, rng() % 140);
    }
    const Lines lines = CheckRecordBytes(bytes);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].rfind("個体値 = ", 0), 0u);
    // The literal scan is run on one round in 60. Such a round is also a multiple of 3, so it
    // checks records cut from generated creatures rather than pure noise.
    if (t % 60 == 0) {
      uint8_t padded[kPkmReadSize];
      std::fill(padded, padded + kPkmReadSize, 0xFF);
      // Rebuilds the padding by hand: at most kPkmReadSize bytes are copied and the rest stays
      // 0xFF.
      std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof padded), padded);
      clspkm r;
      r.Attach(padded);
      const PkmHeader h = r.ReadHeader();
      const uint32_t w1 = r.ReadIVs() & 0x7FFF, w2 = (r.ReadIVs() >> 15) & 0x7FFF;
      std::string want = IdentifyMethodLiteral(h.pid, w1, w2);
      // The chain search comes second: it is tried when no method fits, so a record that fits both
      // gets the method's name.
      if (want == "一致無し") {
        want = ChainShinySearch(w1, w2, h.tid, h.sid, h.pid, ChainMode::Match, nullptr, SeedScan::Literal)
                   ? "Chain Shiny"
                   : kNoMatch;
      }
      EXPECT_EQ(lines[1], want);
    }
  }
}

TEST(PkmCheck, DroppedFilesThatCannotBeReadAreNamedAndTheRestChecked) {
  // The process ID keeps runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("pkm_drop_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.pkm");
  const Generated g = GenerateForward(0x0BADF00Du, GenMethod::NormalDPorGBA);
  const std::string good = (dir / "good.pkm").string();
  std::ofstream(good, std::ios::binary) << Record(g.pid, g.ivComposite, 1, 2);
  const std::string empty = (dir / "empty.pkm").string();
  std::ofstream(empty, std::ios::binary).flush();
  const std::string fifo = (dir / "pipe.pkm").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: reading must not wait
  const std::string locked = (dir / "locked.pkm").string();
  std::ofstream(locked, std::ios::binary) << "x";
  ::chmod(locked.c_str(), 0);
  // Mode 0 does not keep root from reading, so the expected lines for the locked file depend on
  // who runs the test.
  const bool rootReadsAnything = ::geteuid() == 0;

  const std::string missing = (dir / "missing.pkm").string();
  const std::string folder = (dir / "folder.pkm").string();
  // The good file stands first and last to show that the failures between do not end the run or
  // change later results.
  const Lines lines = CheckDroppedFiles({good, missing, folder, fifo, locked, empty, good});
  Lines want = {good,
                "個体値 = " +
                    [&] {
                      char b[40];
                      std::snprintf(b, sizeof b, "%08X , 性格値 = %08X", g.ivComposite, g.pid);
                      return std::string(b);
                    }(),
                " Normal GBA/DP"};
  // Copied before want grows, as the same three lines are expected again at the end.
  const Lines goodLines(want);
  want.insert(want.end(), {missing, "ファイルを開けませんでした（見つかりません）"});
  want.insert(want.end(), {folder, "ファイルを開けませんでした（フォルダです）"});
  want.insert(want.end(), {fifo, "ファイルを開けませんでした（通常のファイルではありません）"});
  if (rootReadsAnything) {
    // The single byte "x" is 0x78 and becomes the low byte of the PID.
    want.insert(want.end(), {locked, "個体値 = FFFFFFFF , 性格値 = FFFFFF78"});
    want.push_back(CheckRecordBytes("x")[1]);
  } else {
    want.insert(want.end(), {locked, "ファイルを開けませんでした（読み取りの権限がありません）"});
  }
  want.insert(want.end(), {empty, "個体値 = FFFFFFFF , 性格値 = FFFFFFFF", CheckRecordBytes("")[1]});
  want.insert(want.end(), goodLines.begin(), goodLines.end());
  EXPECT_EQ(lines, want);
  std::filesystem::remove_all(dir);
}
