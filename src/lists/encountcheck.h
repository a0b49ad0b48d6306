#pragma once
// Walking to advance the generator: every step runs an encounter check that
// consumes one to five draws. The simulation counts how many steps consume
// exactly the wanted number of draws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/progress.h"

inline constexpr const char* kEncountGrass = "草むら・ダンジョン";
inline constexpr const char* kEncountSurf = "なみのり";

struct EncountCheckRequest {
  uint32_t seed = 0;
  uint32_t target = 0;  // draws to consume
  int32_t value1 = 0x28;
  int32_t value2 = 0x0A;
  std::string pattern = kEncountGrass;
  int32_t party = 3;
  RunProgress* progress = nullptr;  // draws consumed; may stop the walk early
};

struct EncountCheckResult {
  uint64_t checks = 0;    // steps simulated
  uint64_t position = 0;  // draws consumed
  bool hit = false;       // position == target
  bool stopped = false;   // ended early on the progress's request
};

// The step loop alone; pattern must be one of the two patterns.
EncountCheckResult RunEncounterChecks(uint32_t seed, uint32_t target, uint32_t value1, uint32_t value2, bool surf,
                                      RunProgress* progress = nullptr);

// The whole tool: the memo lines of one run ("エラー" for an unknown pattern,
// the party adjustment line, the result or overshoot line). A walk stopped on
// the progress's request gives the adjustment line alone.
std::vector<std::string> SimulateEncounterChecks(const EncountCheckRequest& r);

// Targets the tool accepts: 0 to 200000000 draws (about 60 million steps of
// walking, and well under a second of simulation). A larger or negative target
// is refused with kEncountTargetOutOfRange instead of simulating billions of
// draws.
inline constexpr int64_t kEncountMaxTarget = 200000000;
inline constexpr bool EncountTargetInRange(int64_t target) { return target >= 0 && target <= kEncountMaxTarget; }
inline constexpr const char* kEncountTargetOutOfRange = "目標とする回数は0から200000000までの値にしてください";
