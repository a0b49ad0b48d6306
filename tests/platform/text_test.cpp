#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/readfile.h"
#include "platform/cp932.h"
#include "platform/linewriter.h"
#include "platform/outfile.h"

TEST(Cp932, KnownBytesAndRoundTrip) {
  EXPECT_EQ(cp932::FromUtf8("～"), "\x81\x60");  // the wave dash of code page 932
  EXPECT_EQ(cp932::FromUtf8("★"), "\x81\x9A");
  EXPECT_EQ(cp932::FromUtf8("ようき"), "\x82\xE6\x82\xA4\x82\xAB");
  EXPECT_EQ(cp932::FromUtf8("①"), "\x87\x40");  // an NEC special character
  EXPECT_EQ(cp932::FromUtf8("abc"), "abc");
  EXPECT_EQ(cp932::FromUtf8("a😀b"), "a?b");
  for (const char* s : {"回目", "性格値 ようき ～", "ﾃｽﾄ", "0D(ようき),★5"})
    EXPECT_EQ(cp932::ToUtf8(cp932::FromUtf8(s)), s);
  EXPECT_EQ(cp932::ToUtf8(std::string("\x82", 1)), "\xEF\xBF\xBD");
}

TEST(Cp932, WidthsAndPadding) {
  EXPECT_EQ(cp932::Width("abc"), 3u);
  EXPECT_EQ(cp932::Width("特性１"), 6u);
  EXPECT_EQ(cp932::Width("ﾃｽﾄ"), 3u);  // half-width katakana are one byte
  EXPECT_EQ(cp932::PadRight("ようき", 10), "ようき    ");
  EXPECT_EQ(cp932::PadLeft("ようき", 8), "  ようき");
  EXPECT_EQ(cp932::PadRight("がんばりや", 4), "がんばりや");
}

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("dprng_out_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

TEST_F(OutputFileTest, WritesCrLfUnderOutput) {
  ASSERT_TRUE(EnsureOutputDir());
  ASSERT_TRUE(EnsureOutputDir());  // already there
  OutputFile f;
  ASSERT_TRUE(f.Open(OutputPath("フィルタ.txt")));
  f.Write(cp932::FromUtf8("一行目\n"));
  std::string big(200000, 'x');
  f.Write(big + "\n\n");
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(ReadFileBytes("output/フィルタ.txt"), cp932::FromUtf8("一行目") + "\r\n" + big + "\r\n\r\n");
}

TEST_F(OutputFileTest, FailuresAreReported) {
  OutputFile f;
  EXPECT_FALSE(f.Open("output/x.txt"));  // no folder
  EXPECT_FALSE(f.Ok());
  f.Write("ignored\n");
  EXPECT_FALSE(f.Close());
  if (std::filesystem::exists("/dev/full")) {  // a disk that is full
    OutputFile full;
    ASSERT_TRUE(full.Open("/dev/full"));
    for (int i = 0; i < 10000; ++i) full.Write("0123456789012345678901234567890123456789\n");
    EXPECT_FALSE(full.Close());
  }
  // A file in place of the folder: the folder cannot be made.
  std::ofstream("output") << "x";
  EXPECT_FALSE(EnsureOutputDir());
}

// The same text, whichever thread writes it: '\n' text and text that already
// ends in CR LF, pieces small and far larger than a buffer, through a line
// writer too; Flush puts on disk all written so far; a file written over
// keeps nothing of its old text.
TEST_F(OutputFileTest, WritingInTheBackgroundGivesTheSameFile) {
  ASSERT_TRUE(EnsureOutputDir());
  const std::string big(600000, 'y');
  std::string expected;
  uint64_t expectedLines = 0;
  for (const OutputFile::Writing writing : {OutputFile::Writing::InCaller, OutputFile::Writing::InBackground}) {
    const std::string path = OutputPath("bg.txt");
    {
      std::ofstream old(path, std::ios::binary);
      old << std::string(3000000, '#');  // longer than what is written over it
    }
    OutputFile f;
    ASSERT_TRUE(f.Open(path, writing));
    f.Write("head\n");
    f.WriteStored("stored\r\n", 1);
    ASSERT_TRUE(f.Flush());
    // The old file stays whole until the new one is complete.
    EXPECT_TRUE(ReadFileBytes(path) == std::string(3000000, '#'));
    for (int i = 0; i < 3; ++i) {
      f.Write(big + "\n" + std::to_string(i) + "\n");
      f.WriteStored(big + "\r\n", 1);
    }
    {
      LineWriter w(f, 100);
      w.Put("a\nb\r\n");
      for (int i = 0; i < 50000; ++i) {
        LineWriter::Line l = w.Begin();
        l.Dec(static_cast<uint64_t>(i));
        w.End(l);
      }
    }
    ASSERT_TRUE(f.Close());
    const std::string bytes = ReadFileBytes(path);
    if (writing == OutputFile::Writing::InCaller) {
      expected = bytes;
      expectedLines = f.Lines();
      EXPECT_EQ(expectedLines, 2u + 3 * 3 + 2 + 50000);
      EXPECT_EQ(bytes.substr(bytes.size() - 9), "\r\n49999\r\n");
      EXPECT_EQ(bytes.find('#'), std::string::npos);
    } else {
      EXPECT_TRUE(bytes == expected);
      EXPECT_EQ(f.Lines(), expectedLines);
    }
  }
}

// A disk that fills up: the caller learns it from Ok after at most the
// buffers in flight, and Close says the file is incomplete.
TEST_F(OutputFileTest, AFailedBackgroundWriteIsToldToTheCaller) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  OutputFile full;
  ASSERT_TRUE(full.Open("/dev/full", OutputFile::Writing::InBackground));
  const std::string line(99, 'z');
  size_t written = 0;
  while (full.Ok() && written < (100u << 20)) {
    full.WriteStored(line + "\r\n", 1);
    written += line.size() + 2;
  }
  EXPECT_FALSE(full.Ok());
  EXPECT_LT(written, 2u << 20);
  EXPECT_FALSE(full.Close());
}

// A write that fails on a regular file (a file size limit stands in for a
// full disk): the old file is left as it was, the text written so far is kept
// under its own name, and no temporary file stays behind.
TEST_F(OutputFileTest, AFailedWriteLeavesTheOldFileAndKeepsItsTextApart) {
  ASSERT_TRUE(EnsureOutputDir());
  const std::string path = OutputPath("limited.txt");
  std::ofstream(path, std::ios::binary) << "old\r\n";
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool closed = true;
  std::string kept;
  {
    OutputFile f;
    if (f.Open(path)) {
      for (int i = 0; i < 5000; ++i) f.Write(std::string(60, 'x') + "\n");
      closed = f.Close();
      kept = f.KeptPath();
    }
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(closed);
  EXPECT_EQ(ReadFileBytes(path), "old\r\n");
  EXPECT_EQ(kept, PartialPath(path));
  EXPECT_EQ(kept, "output/limited_途中.txt");
  EXPECT_EQ(std::filesystem::file_size(kept), 100000u);
  for (const auto& e : std::filesystem::directory_iterator("output"))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();  // no temporary file left
  EXPECT_NE(IncompleteWriteMessage(path, kept).find("途中まで書き込んだ内容はファイルに残っています: " + kept),
            std::string::npos);
  EXPECT_EQ(IncompleteWriteMessage(path, path), IncompleteWriteMessage(path));
}
