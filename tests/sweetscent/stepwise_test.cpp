// The list against its first version, which builds a generator per frame and
// redraws every PID pair: byte for byte, for every lead, start point, both
// encounter kinds, many maps, the seed checkbox on and off, offsets near and
// far, and runs longer than the engine's ring of draws.
#include <gtest/gtest.h>

#include <random>

#include "../bench/sweetscent_stepwise.h"
#include "sweetscent/sweetscent.h"

namespace {

TEST(SweetScentListAgainstStepwise, ByteForByteOverRandomSettings) {
  // The fixed seed makes a failing case repeatable. Adding, removing or reordering a pick call
  // changes the settings of all later cases.
  std::mt19937 rng(20261216);
  // Returns 0 to n - 1; n must be positive.
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const char* const offsets[] = {"0", "1", "6", "-3", "4095", "4096", "12000", "2147483647"};
  int cases = 0;
  long lines = 0;
  for (int lead : {-1, kLeadSynchronize, kLeadExtraDraw, kLeadNone}) {
    for (int kind = 0; kind < 2; ++kind) {
      for (bool currentSeed : {false, true}) {
        for (int start = 1; start <= 4; ++start) {
          SweetScentForm f;
          f.seed = std::to_string(rng());
          f.currentSeed = currentSeed;
          // Every fifth case, starting with the first, runs 20000 to 22999 frames; the others run
          // 500 to 3499.
          f.counter = std::to_string(cases % 5 == 0 ? 20000 + pick(3000) : 500 + pick(3000));
          for (auto&& b : f.slotBoxes) b = pick(5) != 0;
          for (int k = 0; k < 6; ++k) {
            // Minimums stay within 0 to 15 and maximums within 16 to 31, so no random IV range is
            // empty.
            if (pick(6) == 0) f.ivMin[k] = std::to_string(pick(16));
            if (pick(6) == 0) f.ivMax[k] = std::to_string(16 + pick(16));
          }
          if (pick(5) == 0) f.hpType = 1 + pick(16);
          if (pick(5) == 0) f.hpPower = std::to_string(30 + pick(41));
          if (pick(4) == 0) f.nature = 1 + pick(25);
          if (pick(4) == 0) f.genderMax = std::to_string(pick(256));
          if (pick(4) == 0) f.ability = 1 + pick(2);
          f.shiny = pick(8) == 0;
          f.tid = std::to_string(pick(65536));
          f.sid = std::to_string(pick(65536));
          f.lead = lead;
          f.syncNature = pick(6) == 0 ? -1 : pick(25);
          f.encountType = kind;
          f.landMap = 1 + pick(kLandRows - 1);
          f.waterMap = 1 + pick(kWaterRows - 1);
          // The 8 must match the number of entries in offsets.
          f.offset = offsets[pick(8)];
          const SweetScentSettings s = ReadSweetScentSettings(f);
          LiveChoices c1, c2;
          RunProgress progress1, progress2;
          // The form keeps its default start point, so the settings are read for start 1 even when
          // the run uses another. Both versions must treat that mix alike.
          c1.startPoint = c2.startPoint = StartPointOf(start);
          StringSink fast, stepwise;
          const RunResult r1 = WriteSweetScentList(s, c1, progress1, fast);
          // A name before :: is looked up only among namespaces and types, so the local sink
          // called stepwise does not hide the namespace.
          const RunResult r2 = stepwise::WriteSweetScentList(s, c2, progress2, stepwise);
          // Fatal, so the first differing case ends the whole test with its settings in the
          // message.
          ASSERT_EQ(fast.text, stepwise.text)
              << "lead " << lead << " kind " << kind << " start " << start << " offset " << f.offset;
          EXPECT_EQ(r1.frames, r2.frames);
          EXPECT_EQ(r1.lines, r2.lines);
          EXPECT_FALSE(r1.stopped);
          lines += r1.lines;
          ++cases;
        }
      }
    }
  }
  // Guards against filters so tight that the comparisons were mostly of bare headers.
  EXPECT_GT(lines, 20000);
}

}  // namespace
