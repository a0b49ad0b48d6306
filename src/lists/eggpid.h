#pragma once
// Egg PIDs: drawn from a Mersenne Twister seeded by the user; with the
// international-marriage bonus a PID that is not shiny is re-rolled up to four
// times.
#include <cstdint>
#include <random>

#include "core/eggpid.h"
#include "platform/progress.h"
#include "platform/sink.h"

inline constexpr const char* kEggListFile = "egg.txt";
inline constexpr int kEggListDraws = 30000;
inline constexpr int32_t kEggAny = 255;

// One egg PID from the twister.
uint32_t DrawEggPid(std::mt19937& mt, uint32_t tid, uint32_t sid, bool reroll);

struct EggListRequest {
  uint32_t seed = 0;
  uint32_t tid = 0, sid = 0;
  bool reroll = false;  // international marriage
  bool shinyOnly = false;
  int32_t nature = kEggAny;         // nature index, or 255 for any
  int32_t genderBelow = 255;        // keeps gender values below this
  int32_t ability = kEggAny;        // 0 or 1, or 255 for any
  RunProgress* progress = nullptr;  // draws done; may stop the list early
};

// Writes the header and one line per passing PID of the first 30000 draws
// after seeding. Returns the sink's state.
bool WriteEggPidList(TextSink& sink, const EggListRequest& r);
