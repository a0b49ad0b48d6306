#pragma once
// The Sweet Scent inputs the benchmark programs share, so that a figure of one
// program stands beside another's: the list from seed 0x12345678 over 262,144
// frames, and the time-adjustment search with HP, Attack and Defense 31, Speed
// and Sp. Defense free and Sp. Attack 0 or free.
#include <cstdint>
#include <string>

#include "platform/sink.h"
#include "sweetscent/sweetscent.h"

namespace bench {

inline constexpr int kSweetScentFrames = 1 << 18;

inline SweetScentSettings SweetScentListSettings(bool shinyOnly) {
  SweetScentForm f;
  f.seed = "0x12345678";
  f.counter = std::to_string(kSweetScentFrames);
  f.shiny = shinyOnly;
  return ReadSweetScentSettings(f);
}

struct TimeAdjustInputs {
  SweetScentSettings settings;
  TimeSeedSettings search;
};

inline TimeAdjustInputs TimeAdjustSettings(bool spAttackFree, bool shinyOnly) {
  SweetScentForm f;
  f.ivMin = {"31", "31", "31", "0", "0", "0"};
  f.ivMax = {"31", "31", "31", "31", spAttackFree ? "31" : "0", "31"};
  f.shiny = shinyOnly;
  f.tid = "12345";
  f.sid = "54321";
  TimeSeedForm tf;
  tf.countLimit = "1000000";
  return {ReadSweetScentSettings(f), ReadTimeSeedSettings(tf)};
}

// One search to a discarding sink; the IV combinations it went through.
inline int64_t RunTimeAdjust(const TimeAdjustInputs& in) {
  LiveChoices c;
  RunProgress progress;
  DiscardSink out;
  return FindTimeAdjustSeeds(in.settings, in.search, c, progress, out).frames;
}

}  // namespace bench
