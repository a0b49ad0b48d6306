#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/readfile.h"
#include "platform/desktop.h"
#include "platform/qt/resulttable.h"

namespace {

struct Rec {
  int value;
  std::string name;
};

const std::vector<TableColumn<Rec>> kCols = {
    {"値", [](const Rec& r) { return std::to_string(r.value); }, [](const Rec& r) { return int64_t{r.value}; }},
    {"名前", [](const Rec& r) { return r.name; }},
};

class ResultTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesktop(&desktop_);
    table_ = std::make_unique<ResultTable>(nullptr, "T", "結果.csv");
    model_ = new ResultModel<Rec>(kCols);
    table_->SetModel(model_);
    // Two batches: the view sees both.
    model_->Append({{10, "b"}, {9, "a,c"}});
    model_->Append({{100, "\"q\""}});
    table_->resize(400, 300);
    table_->show();
  }
  void TearDown() override {
    table_.reset();
    SetDesktop(nullptr);
  }
  std::string Cell(int viewRow, int col) {
    return table_->model()->index(viewRow, col).data().toString().toStdString();
  }
  QAction* Action(const char* name) { return table_->findChild<QAction*>(QString::fromUtf8(name)); }
  void ClickHeader(int col) {
    QHeaderView* h = table_->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, 5));
  }

  RecordingDesktop desktop_;
  std::unique_ptr<ResultTable> table_;
  ResultModel<Rec>* model_ = nullptr;
};

TEST_F(ResultTableTest, NumericColumnsSortByValueTextColumnsByText) {
  ASSERT_EQ(table_->model()->rowCount(), 3);
  EXPECT_EQ(Cell(0, 0), "10");  // the engine's order before any header click
  ClickHeader(0);
  EXPECT_EQ((std::vector<std::string>{Cell(0, 0), Cell(1, 0), Cell(2, 0)}),
            (std::vector<std::string>{"9", "10", "100"}));
  ClickHeader(0);
  EXPECT_EQ(Cell(0, 0), "100");
  ClickHeader(1);
  EXPECT_EQ((std::vector<std::string>{Cell(0, 1), Cell(1, 1), Cell(2, 1)}),
            (std::vector<std::string>{"\"q\"", "a,c", "b"}));
  EXPECT_EQ(table_->ViewOrder(), (std::vector<int>{2, 1, 0}));
}

TEST_F(ResultTableTest, CopiesSelectedRowsWithHeaderByKeyAndMenu) {
  ClickHeader(0);  // view order 9, 10, 100
  table_->selectRow(2);
  QTest::keyClick(table_.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(desktop_.clipboard, "値\t名前\n100\t\"q\"\n");

  desktop_.clipboard.clear();
  table_->selectionModel()->clearSelection();
  Action("TCopy")->trigger();
  EXPECT_EQ(desktop_.clipboard, "");  // nothing selected, nothing copied

  table_->selectRow(0);
  QTest::mouseClick(table_->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    table_->visualRect(table_->model()->index(1, 0)).center());
  Action("TCopy")->trigger();
  EXPECT_EQ(desktop_.clipboard, "値\t名前\n9\ta,c\n10\tb\n");
}

TEST_F(ResultTableTest, SavesAllRowsInViewOrderThroughTheSaveDialog) {
  char tmpl[] = "/tmp/resulttableXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/out.csv";

  // Cancelled: no file.
  Action("TCsv")->trigger();
  ASSERT_EQ(desktop_.saveDialogs.size(), 1u);
  EXPECT_EQ(desktop_.saveDialogs[0].suggestedName, "結果.csv");
  EXPECT_EQ(desktop_.saveDialogs[0].folder, "output");
  EXPECT_FALSE(std::filesystem::exists(path));

  ClickHeader(0);
  ClickHeader(0);  // descending
  desktop_.SetNextSavePath(path);
  Action("TCsv")->trigger();
  EXPECT_EQ(ReadFileBytes(path), "\x92l,\x96\xbc\x91O\r\n100,\"\"\"q\"\"\"\r\n10,b\r\n9,\"a,c\"\r\n");
  EXPECT_TRUE(desktop_.messages.empty());

  // A path that cannot be written: a message, no crash.
  desktop_.SetNextSavePath(std::string(tmpl) + "/no/such/dir.csv");
  EXPECT_FALSE(table_->SaveCsv());
  EXPECT_EQ(desktop_.messages.size(), 1u);
  std::filesystem::remove_all(tmpl);
}

TEST_F(ResultTableTest, RowActionsGetTheModelRowOfTheSelection) {
  int got = -1;
  table_->AddRowAction("TSend", "送る", [&](int row) { got = model_->Row(row).value; });
  ClickHeader(0);
  table_->selectRow(1);
  Action("TSend")->trigger();
  EXPECT_EQ(got, 10);
  got = -1;
  table_->selectionModel()->clearSelection();
  Action("TSend")->trigger();
  EXPECT_EQ(got, -1);
}

}  // namespace
