// The size a run's output will have, told before the run from its count and
// line length, against the files the run then writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/filters.h"
#include "core/identify.h"
#include "core/values.h"
#include "lists/framelist.h"
#include "lists/inverselist.h"
#include "platform/outfile.h"

namespace fs = std::filesystem;

namespace {

// Runs each test inside a fresh temporary directory, because the writers and the clean-up between
// cases use paths relative to the current one.
class OutputEstimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/estimateXXXXXX";
    // mkdtemp replaces the X's in place, so the template has to be a writable array and dir_ is
    // taken from it afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = fs::current_path();
    fs::current_path(dir_);
    ASSERT_TRUE(EnsureOutputDir());
  }
  void TearDown() override {
    // The working directory is restored first so that the process does not stay in a directory
    // that is about to be deleted.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  // A frame-list run named by the selectors' texts, with a nature filter.
  static FrameListRequest Request(const char* method, const char* type, int32_t sync, FrameListRun run,
                                  const char* nature = kAnyChoice) {
    FrameListRequest rq;
    rq.seed = 0xCAFE1234u;
    ListMethodChange(method, rq.method);
    // A text that is no list caption leaves the kind empty, which the last check of the frame-list
    // test relies on.
    rq.kind = FrameListKindFromCaption(type);
    rq.syncIndex = sync;
    rq.run = run;
    rq.filter.natureText = nature;
    return rq;
  }
  // The files of the estimate as written, each one there.
  static uint64_t Written(const OutputEstimate& e) {
    uint64_t bytes = 0;
    for (const auto& f : e.files) {
      // A missing file fails the test but the sum goes on; the second test of existence keeps
      // file_size from throwing.
      EXPECT_TRUE(fs::exists(f)) << f;
      if (fs::exists(f)) bytes += fs::file_size(f);
    }
    return bytes;
  }
  fs::path dir_, old_;
};

// One Sync nature gives three files; kAllNatures gives 27, which fits 25 nature lists plus the
// same two others.
TEST_F(OutputEstimateTest, FrameListsCountEveryListAndTheFilteredShare) {
  const struct {
    const char* method;
    const char* type;
    int32_t sync;
    FrameListRun run;
    const char* nature;  // filter
    size_t files;
  } cases[] = {
      {kListMethodItems[0], kListTypeItems[0], 13, {3000, 0}, kAnyChoice, 3},
      {kListMethodItems[0], kListTypeItems[1], 13, {3000, 4}, kAnyChoice, 3},
      {kListMethodItems[0], kListTypeItems[1], 3, {6000, 0}, "ようき", 3},
      {kListMethodItems[0], kListTypeItems[1], kAllNatures, {400, 0}, "いじっぱり", 27},
      {kListMethodItems[0], kListTypeItems[2], 13, {2500, -3}, kAnyChoice, 3},
      {kListMethodItems[2], kListTypeItems[1], 13, {2000, 0}, "ひかえめ", 3},
  };
  for (const auto& c : cases) {
    const FrameListRequest rq = Request(c.method, c.type, c.sync, c.run, c.nature);
    const OutputEstimate e = EstimateFrameListOutput(rq);
    std::vector<std::string> memo;
    ASSERT_TRUE(WriteFrameLists(rq, memo).written) << c.type;
    // Both writers run before the sizes are added up, since the estimate is for their files
    // together.
    ASSERT_TRUE(WritePlainList(rq, true, memo));
    EXPECT_EQ(e.files.size(), c.files) << c.type << " " << c.sync;
    const uint64_t written = Written(e);
    // Shiny marks are left out of the line length; frame numbers widen.
    EXPECT_NEAR(static_cast<double>(e.bytes), static_cast<double>(written), written * 0.01)
        << c.type << " " << c.sync << " " << c.nature;
    // Emptied between cases, so a file left by the previous case cannot stand in for one this run
    // failed to write.
    fs::remove_all("output");
    fs::create_directory("output");
  }
  FrameListRequest unknown = Request(kListMethodItems[0], "シンクロ", 13, {3000, 0});
  unknown.seed = 0;
  EXPECT_TRUE(EstimateFrameListOutput(unknown).files.empty());
}

TEST_F(OutputEstimateTest, InverseListCountsItsEntriesOrTheShareOfDateShapedOnes) {
  const struct {
    InverseListRequest r;
    double tolerance;  // the date-shaped share is a share, not a count
  } cases[] = {
      {{0x12345678u, 5000, false, 0, 0x800}, 0.0},
      {{0x12345678u, 123456, false, 0, 0x800}, 0.0},
      {{0x12345678u, 1 << 20, true, kAnyHour, 0xFFFF}, 0.0},
      {{0x12345678u, 1 << 22, true, kAnyValidHour, 0x800}, 0.05},
      {{0x12345678u, 1 << 22, true, kAnyHour, 0x1000}, 0.05},
  };
  for (const auto& c : cases) {
    const OutputEstimate e = EstimateInverseListOutput(c.r);
    OutputFile f;
    ASSERT_TRUE(f.Open(OutputPath(kInverseListFile)));
    ASSERT_TRUE(WriteInverseList(f, c.r));
    // Closed before its size is taken, so that the file on disk is complete.
    ASSERT_TRUE(f.Close());
    const uint64_t written = Written(e);
    // With tolerance 0.0 the estimate may miss by one byte at most; with 0.05, a file of 1,000,000
    // bytes allows 50,001.
    EXPECT_NEAR(static_cast<double>(e.bytes), static_cast<double>(written), written * c.tolerance + 1)
        << c.r.count << " " << c.r.timeOnly;
  }
}

// The largest runs: what they would need, without writing them.
TEST_F(OutputEstimateTest, TheLargestRunsNeedTensToHundredsOfGigabytes) {
  // Decimal gigabytes, not 2^30 bytes.
  constexpr double GB = 1e9;
  const FrameListRun most{kMaxFrameCount, 0};
  FrameListRequest rq = Request(kListMethodItems[0], kListTypeItems[0], 0, most);
  rq.seed = 1;
  const double oneList = static_cast<double>(EstimateFrameListOutput(rq).bytes);
  EXPECT_GT(oneList, 30 * GB);
  EXPECT_LT(oneList, 45 * GB);
  // Same count and seed as above; the change of kind and nature alone has to raise the need from
  // under 45 to more than 330 GB.
  rq.kind = FrameListKind::Sync;
  rq.syncIndex = kAllNatures;
  const double allNatures = static_cast<double>(EstimateFrameListOutput(rq).bytes);
  EXPECT_GT(allNatures, 330 * GB);
  EXPECT_LT(allNatures, 700 * GB);
  InverseListRequest r;
  r.count = kInverseListMaxEntries;
  r.timeOnly = false;
  const double inverse = static_cast<double>(EstimateInverseListOutput(r).bytes);
  EXPECT_GT(inverse, 100 * GB);
  EXPECT_LT(inverse, 125 * GB);
}

}  // namespace
