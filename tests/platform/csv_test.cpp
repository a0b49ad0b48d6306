/*
 * Checks the text that tables turn into: CSV lines with quoting, a CSV file down to its bytes, and
 * tab-separated lines built from column definitions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/readfile.h"
#include "platform/csv.h"
#include "platform/sink.h"
#include "platform/table.h"

// A comma, a quote or a line break puts a cell in quotes, and inner quotes are doubled. A "\r\n"
// inside a cell becomes "\n" in the line.
TEST(Csv, QuotesOnlyCellsThatNeedIt) {
  struct Case {
    std::vector<std::string> cells;
    std::string line;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, "a,b,c"},
      {{"1,2", "x"}, "\"1,2\",x"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"two\nlines", ""}, "\"two\nlines\","},
      {{"cr\r\nlf"}, "\"cr\nlf\""},
      {{"表裏表", "2026/01/05"}, "表裏表,2026/01/05"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvLine(c.cells), c.line) << c.line;
}

TEST(Csv, FileIsCp932WithCrLf) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array.
  char tmpl[] = "/tmp/csvtestXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/t.csv";
  ASSERT_TRUE(WriteCsvFile(path, {{"日時", "表"}, {"a,b", "line\nbreak"}}));
  // The second byte of 表 is 0x5C, the code of a backslash, and must stay single. Line breaks
  // inside cells become "\r\n" as well.
  EXPECT_EQ(ReadFileBytes(path),
            "\x93\xfa\x8e\x9e,\x95\x5c"
            "\r\n\"a,b\",\"line\r\nbreak\"\r\n");
  EXPECT_FALSE(WriteCsvFile(std::string(tmpl) + "/missing/t.csv", {{"x"}}));
  std::filesystem::remove_all(tmpl);
}

namespace {
struct Rec {
  int n;
  std::string s;
};
// The first column also supplies its number as int64_t; the second leaves that member out.
const std::vector<TableColumn<Rec>> kCols = {
    {"n", [](const Rec& r) { return std::to_string(r.n); }, [](const Rec& r) { return int64_t{r.n}; }},
    {"s", [](const Rec& r) { return r.s; }},
};
}  // namespace

TEST(Table, TabSeparatedHeaderAndCells) {
  EXPECT_EQ(TsvHeader(kCols), "n\ts");
  EXPECT_EQ(TsvLine(kCols, Rec{-5, "裏"}), "-5\t裏");
  EXPECT_EQ(TableCells(kCols, Rec{7, ""}), (std::vector<std::string>{"7", ""}));
}
