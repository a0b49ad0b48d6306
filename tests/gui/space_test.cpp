// Runs that can fill a disk ask first when their output will not fit into the
// free space of the output folder; a stand-in reports the free space.
#include <QCheckBox>
#include <functional>

#include "fixture.h"
#include "platform/freespace.h"

namespace {

// Runs the window against a free space figure chosen by the test, and drives three output tools
// through the same checks.
class SpaceTest : public WindowTest {
 protected:
  void SetUp() override {
    // The probe is in place before the window is built and withdrawn only after the base teardown,
    // so no pointer to this fixture's member remains once the test ends.
    SetFreeSpaceProbe(&probe_);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    SetFreeSpaceProbe(nullptr);
  }

  // One way to start a run: its label for failure output, the steps that start it, and the file it
  // writes.
  struct Tool {
    const char* name;
    std::function<void(SpaceTest&)> start;
    const char* file;
  };
  static std::vector<Tool> Tools() {
    return {
        {"frame list",
         [](SpaceTest& t) {
           t.Type("ListCount", "3000");
           t.ClickAndWait("Button16");
         },
         "output/フィルタ.txt"},
        {"inverse list",
         [](SpaceTest& t) {
           t.Type("ListCount", "3000");
           t.W<QCheckBox>("ListInvFlag")->setChecked(false);
           t.ClickAndWait("Button17");
         },
         "output/逆算リスト.txt"},
        {"Sweet Scent list",
         [](SpaceTest& t) {
           // Uses Click without waiting because this run continues in the background, so callers
           // poll Opened when they need its end.
           t.Type("L2Counter", "3000");
           t.Click("Button29");
         },
         "output/filter2.txt"},
    };
  }
  // The run has ended once its file was handed to the desktop.
  bool Opened(const char* file) {
    return std::find(desktop_.opened.begin(), desktop_.opened.end(), file) != desktop_.opened.end();
  }

  // An empty value means the free space is unknown, and then no question is asked.
  FixedFreeSpace probe_{std::nullopt};
};

TEST_F(SpaceTest, OutputThatWillNotFitAsksAndCancelWritesNothing) {
  probe_.bytes = 1024;
  for (const Tool& tool : Tools()) {
    desktop_.confirmations.clear();
    desktop_.SetNextAnswer(false);
    tool.start(*this);
    // Checked right after the start, so the question has to come before the run begins. 1024 bytes
    // is what the text shows as 1.0 KB.
    ASSERT_EQ(desktop_.confirmations.size(), 1u) << tool.name;
    const std::string& q = desktop_.confirmations[0];
    EXPECT_EQ(q.rfind("出力には約", 0), 0u) << q;
    EXPECT_NE(q.find(" KB必要ですが、出力先の空きは1.0 KBです。"), std::string::npos) << q;
    EXPECT_FALSE(std::filesystem::exists(tool.file)) << tool.name;
    EXPECT_FALSE(Opened(tool.file)) << tool.name;
  }
  EXPECT_EQ(Txt("Button29"), "リスト出力");
  EXPECT_TRUE(desktop_.messages.empty());
}

TEST_F(SpaceTest, OutputThatWillNotFitIsWrittenAfterOK) {
  probe_.bytes = 1024;
  for (const Tool& tool : Tools()) {
    desktop_.confirmations.clear();
    desktop_.SetNextAnswer(true);
    tool.start(*this);
    EXPECT_EQ(desktop_.confirmations.size(), 1u) << tool.name;
    QTRY_VERIFY(Opened(tool.file));
    // Proves the question was justified, since the finished file really exceeds the 1024 bytes
    // reported free.
    EXPECT_GT(std::filesystem::file_size(tool.file), 1024u) << tool.name;
  }
}

TEST_F(SpaceTest, OutputThatFitsStartsWithoutAQuestion) {
  for (const std::optional<uint64_t> free : {std::optional<uint64_t>(uint64_t{1} << 40), std::optional<uint64_t>()}) {
    probe_.bytes = free;
    for (const Tool& tool : Tools()) {
      // The second pass repeats the same tools, so entries from the first would otherwise satisfy
      // the wait at once.
      desktop_.opened.clear();
      tool.start(*this);
      QTRY_VERIFY(Opened(tool.file));
    }
    EXPECT_TRUE(desktop_.confirmations.empty());
  }
  EXPECT_FALSE(probe_.asked.empty());
  EXPECT_EQ(probe_.asked[0], "output");
}

// A file the run replaces gives its room back.
TEST_F(SpaceTest, TheFileARunReplacesCountsAsFree) {
  probe_.bytes = 1024;
  Type("ListCount", "3000");
  W<QCheckBox>("ListInvFlag")->setChecked(false);
  desktop_.SetNextAnswer(true);
  ClickAndWait("Button17");
  ASSERT_EQ(desktop_.confirmations.size(), 1u);
  // The first run left a file of N bytes, so this one has 1024 + N to work with and asks nothing;
  // the count stays at 1. The two opened files below show that it still ran.
  ClickAndWait("Button17");
  EXPECT_EQ(desktop_.confirmations.size(), 1u);
  EXPECT_EQ(desktop_.opened.size(), 2u);
}

}  // namespace
