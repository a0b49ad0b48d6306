#pragma once
// The wild searcher with its two speed-ups chosen one by one, so that the
// benchmarks and tests can hold the plain path beside the fast one: IV sets
// solved in batches rather than one at a time, and the encounter's first
// draws (bite, slot, species, gender) checked before the whole encounter is
// made. Every path finds the same rows in the same order.
#include "wild/wild.h"

struct WildSearchPath {
  bool batchedRecovery = true;
  bool earlyRejection = true;
};
inline constexpr WildSearchPath kPlainWildSearch{false, false};

WildOutcome SearchWildBy(const WildSearchRequest& r, RunProgress& control, const WildRowsSink& onRows,
                         WildSearchPath path);
