#include "platform/inifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/readfile.h"

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/inifile_test.XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
  }
  std::string Get(const std::string& path) { return ReadFileBytes(path); }
  size_t FilesIn(const fs::path& d) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(d)) ++n;
    return n;
  }

  fs::path dir_;
};

TEST_F(IniFileTest, MissingFileReadsDefaultsAndSaveCreatesIt) {
  const std::string path = PathOf("settei.ini");
  IniFile ini(path);
  EXPECT_TRUE(ini.ReadOk());
  EXPECT_EQ(ini.ReadString("Common", "TID", "0"), "0");
  EXPECT_FALSE(ini.Find("Common", "TID"));
  ini.WriteString("Common", "TID", "34132");
  ini.WriteString("Common", "SID", "20589");
  ini.WriteString("Common", "TID", "1");
  ASSERT_TRUE(ini.Save()) << ini.Error();
  EXPECT_EQ(Get(path), "[Common]\r\nTID=1\r\nSID=20589\r\n");
  EXPECT_EQ(IniFile(path).ReadString("common", "sid", "0"), "20589");
  EXPECT_EQ(FilesIn(dir_), 1u);  // no temporary file left behind
}

TEST_F(IniFileTest, SaveKeepsEverythingItDidNotWrite) {
  // LF line ends, comments, blank lines, another section with cp932 text,
  // a header and keys in other letter cases, blanks and quotes around values.
  const std::string path = PathOf("settei.ini");
  const std::string before =
      "; written by hand\n"
      "[Window]\n"
      "Title=\x83\x65\x83\x58\x83\x67\n"
      "\n"
      "[common]\n"
      "  tid = 5 \n"
      "; keep me\n"
      "Note=\"quoted value\"\n"
      "\n"
      "# about the next section\n"
      "[Other]\n"
      "TID=999\n"
      "no equals sign here";
  Put(path, before);
  ::chmod(path.c_str(), 0600);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Common", "TID", "0"), "5");
  EXPECT_EQ(ini.ReadString("COMMON", "note", ""), "quoted value");
  EXPECT_EQ(ini.ReadString("Other", "TID", "0"), "999");
  ini.WriteString("Common", "TID", "7");
  ini.WriteString("Common", "Count", "65000\r\nInjected=1");
  ini.WriteString("Added", "Key", "v");
  ASSERT_TRUE(ini.Save()) << ini.Error();
  EXPECT_EQ(Get(path),
            "; written by hand\n"
            "[Window]\n"
            "Title=\x83\x65\x83\x58\x83\x67\n"
            "\n"
            "[common]\n"
            "tid=7\n"
            "; keep me\n"
            "Note=\"quoted value\"\n"
            "Count=65000  Injected=1\n"
            "\n"
            "# about the next section\n"
            "[Other]\n"
            "TID=999\n"
            "no equals sign here\n"
            "\n"
            "[Added]\n"
            "Key=v");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(IniFileTest, SaveThroughALinkReplacesTheLinkedFile) {
  const std::string real = PathOf("real.ini");
  const std::string link = PathOf("settei.ini");
  Put(real, "[Common]\r\nTID=1\r\n");
  fs::create_symlink(real, link);
  IniFile ini(link);
  ini.WriteString("Common", "TID", "2");
  ASSERT_TRUE(ini.Save()) << ini.Error();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Get(real), "[Common]\r\nTID=2\r\n");
}

TEST_F(IniFileTest, FailuresLeaveTheOldFileAndSayWhy) {
  // A folder that cannot hold files: its path runs through a regular file.
  Put(PathOf("plain"), "x");
  IniFile noFolder(PathOf("plain") + "/settei.ini");
  EXPECT_TRUE(noFolder.ReadOk());
  noFolder.WriteString("Common", "TID", "1");
  EXPECT_FALSE(noFolder.Save());
  EXPECT_NE(noFolder.Error().find("plain/settei.ini"), std::string::npos) << noFolder.Error();

  // A "file" that cannot be read is never replaced.
  fs::create_directory(PathOf("settei.ini"));
  IniFile unreadable(PathOf("settei.ini"));
  EXPECT_FALSE(unreadable.ReadOk());
  unreadable.WriteString("Common", "TID", "1");
  EXPECT_FALSE(unreadable.Save());
  EXPECT_FALSE(unreadable.Error().empty());
  EXPECT_TRUE(fs::is_directory(PathOf("settei.ini")));
  EXPECT_EQ(FilesIn(dir_), 2u);
}

// A save killed between creating its temporary file and the rename leaves
// ".settei.ini.XXXXXX"; only such files go, the settings file stays as it is.
TEST_F(IniFileTest, StaleSaveFilesAreRemovedAndNothingElse) {
  const std::string path = PathOf("settei.ini");
  Put(path, "[Common]\r\nTID=1\r\n");
  for (const char* name : {".settei.ini.Ab12Z9", ".settei.ini.000000"}) Put(PathOf(name), "[Common]\r\nTI");
  const char* kept[] = {".settei.ini.abc",   ".settei.ini.abcdefg", ".settei.ini.ab-123",
                        ".other.ini.abcdef", "settei.ini.abcdef",   ".settei.ini.abcdeF.bak"};
  for (const char* name : kept) Put(PathOf(name), "x");
  fs::create_directory(PathOf(".settei.ini.folder"));
  RemoveStaleSaveFiles(path);
  EXPECT_FALSE(fs::exists(PathOf(".settei.ini.Ab12Z9")));
  EXPECT_FALSE(fs::exists(PathOf(".settei.ini.000000")));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(PathOf(name))) << name;
  EXPECT_TRUE(fs::is_directory(PathOf(".settei.ini.folder")));
  EXPECT_EQ(Get(path), "[Common]\r\nTID=1\r\n");

  // Through a link, beside the linked file; a missing folder is no error.
  fs::create_directory(PathOf("real"));
  Put(PathOf("real/target.ini"), "x");
  Put(PathOf("real/.target.ini.qwerty"), "x");
  fs::create_symlink(PathOf("real/target.ini"), PathOf("link.ini"));
  RemoveStaleSaveFiles(PathOf("link.ini"));
  EXPECT_FALSE(fs::exists(PathOf("real/.target.ini.qwerty")));
  EXPECT_TRUE(fs::exists(PathOf("real/target.ini")));
  RemoveStaleSaveFiles(PathOf("missing/settei.ini"));
}

}  // namespace

namespace {

class IniSaveBatchTest : public IniFileTest {};

// Under a batch every IniFile of the path works on one copy: each sees the
// saves before it, the file stays as it was until Commit, which writes the
// whole of it once; other paths are untouched by the batch.
TEST_F(IniSaveBatchTest, SavesOfOnePathBecomeOneWrite) {
  const std::string path = PathOf("settei.ini");
  Put(path, "[Common]\r\nTID=1\r\n[Big]\r\nK=v\r\n");
  const std::string other = PathOf("other.ini");
  {
    IniSaveBatch batch(path);
    {
      IniFile a(path);
      a.WriteString("Common", "TID", "2");
      a.WriteString("Wild", "Seed", "0x10");
      ASSERT_TRUE(a.Save());
    }
    {
      IniFile b(path);
      EXPECT_EQ(b.ReadString("Wild", "Seed", ""), "0x10");
      b.WriteString("Big", "L", "w");
      ASSERT_TRUE(b.Save());
    }
    IniFile elsewhere(other);
    elsewhere.WriteString("S", "K", "1");
    ASSERT_TRUE(elsewhere.Save());
    EXPECT_EQ(Get(other), "[S]\r\nK=1\r\n");
    EXPECT_EQ(Get(path), "[Common]\r\nTID=1\r\n[Big]\r\nK=v\r\n");
    ASSERT_TRUE(batch.Commit());
  }
  EXPECT_EQ(Get(path), "[Common]\r\nTID=2\r\n[Big]\r\nK=v\r\nL=w\r\n\r\n[Wild]\r\nSeed=0x10\r\n");
  // After the batch, files are read and saved on their own again.
  IniFile after(path);
  EXPECT_EQ(after.ReadString("Big", "L", ""), "w");
}

// A batch whose file was not saved writes nothing; one dropped without Commit
// neither.
TEST_F(IniSaveBatchTest, NothingSavedNothingWritten) {
  const std::string path = PathOf("settei.ini");
  {
    IniSaveBatch batch(path);
    IniFile a(path);
    EXPECT_EQ(a.ReadString("Common", "TID", "0"), "0");
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_FALSE(fs::exists(path));
  {
    IniSaveBatch batch(path);
    IniFile a(path);
    a.WriteString("Common", "TID", "5");
    ASSERT_TRUE(a.Save());
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
