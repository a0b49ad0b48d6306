// The size of output/filter2.txt, told before the run, against the text the
// run writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

namespace {

TEST(SweetScentEstimate, CountsEveryFrameAtTheLineLength) {
  // The counter "0" leaves only the heading line, so the estimate has to count that too.
  const struct {
    const char* counter;
    int encountType;
    int startPoint;
  } cases[] = {{"3000", 0, 1}, {"3000", 1, 1}, {"2000", 0, 4}, {"1", 0, 2}, {"0", 0, 1}};
  for (const auto& c : cases) {
    SweetScentForm f;
    f.counter = c.counter;
    f.encountType = c.encountType;
    const SweetScentSettings s = ReadSweetScentSettings(f);
    const OutputEstimate e = EstimateSweetScentOutput(s);
    ASSERT_EQ(e.files, std::vector<std::string>{OutputPath(kSweetScentFile)});
    LiveChoices control;
    RunProgress progress;
    control.startPoint = StartPointOf(c.startPoint);
    StringSink out;
    WriteSweetScentList(s, control, progress, out);
    // The sink holds bare '\n' line ends while the file stores CR LF, hence one more byte for each
    // line.
    const auto onDisk = static_cast<double>(out.text.size() + std::count(out.text.begin(), out.text.end(), '\n'));
    EXPECT_NEAR(static_cast<double>(e.bytes), onDisk, onDisk * 0.01) << c.counter << " " << c.encountType;
  }
  SweetScentForm most;
  // The frame count is clamped to 200000000, so the bounds below allow 100 to 125 bytes a line.
  most.counter = "2147483647";
  const double bytes = static_cast<double>(EstimateSweetScentOutput(ReadSweetScentSettings(most)).bytes);
  EXPECT_GT(bytes, 20e9);
  EXPECT_LT(bytes, 25e9);
}

}  // namespace
